#!/usr/bin/env python3
"""A small Realtime-Database-compatible REST server for development and tests.

It keeps one JSON tree and answers the REST protocol the game speaks:
  GET    /<path>.json   the node's value (null when there is nothing)
  PUT    /<path>.json   replaces the node with the body, answers with it
  PATCH  /<path>.json   updates the named children of the node
  POST   /<path>.json   adds a child under a new key, answers {"name": key}
  DELETE /<path>.json   removes the node
A GET may query the node's children: orderBy="$key" | "$value" | "<child>" with startAt, endAt or
equalTo (JSON values) and limitToFirst or limitToLast, answered with the matching children only.
With --rules FILE (Firebase's rules document, e.g. scripts/database-dev-rules.json) a query that
orders by a child needs that child in the ".indexOn" rule of its node, as Firebase asks, or it
gets 400 "Index not defined". A GET with the header X-Firebase-ETag: true answers the node's ETag;
a PUT with if-match: ETAG writes only if the node still has that ETag, else it gets 412 with the
node's value and ETag, so clients can change counters without losing each other's changes.
With --auth TOKEN every request must carry ?auth=TOKEN, or it gets 401 {"error": "Permission denied"}.
Queries are answered from a sorted index per queried node and order, built on the first query
and kept up to date by every write below the node, so a query costs a search and its answer,
however many children the node has.
With --file PATH the tree is loaded from and saved to that file (written to a temporary file and
renamed, so a killed server never leaves half a tree). It listens on 127.0.0.1 only.

    python3 scripts/database-dev-server.py --port 9400 --file /tmp/leaderboard-db.json
    settings: {"database_url": "http://127.0.0.1:9400"}
"""

import argparse
import bisect
import hashlib
import hmac
import json
import os
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MAX_BODY_BYTES = 256 * 1024 * 1024
MAX_DEPTH = 32
FORBIDDEN_KEY_CHARS = set(".$#[]/")


class Tree:
    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()
        self.root = None
        self.pushes = 0
        self.indexes = {}  # (node keys, order) -> Index
        if path and os.path.exists(path):
            with open(path, "rb") as f:
                self.root = normalise(json.loads(f.read() or b"null"))

    def save(self):
        if not self.path:
            return
        temp = self.path + ".tmp"
        with open(temp, "w", encoding="utf-8") as f:
            json.dump(self.root, f, ensure_ascii=False, separators=(",", ":"))
            f.flush()
            os.fsync(f.fileno())
        os.replace(temp, self.path)

    def get(self, keys):
        node = self.root
        for key in keys:
            if not isinstance(node, dict) or key not in node:
                return None
            node = node[key]
        return node

    def set(self, keys, value):
        value = normalise(value)
        if not keys:
            self.root = value
            self.indexes.clear()
            return
        if not isinstance(self.root, dict):
            self.root = {}
        node = self.root
        path = [self.root]
        for key in keys[:-1]:
            child = node.get(key)
            if not isinstance(child, dict):
                child = node[key] = {}
            node = child
            path.append(node)
        if value is None:
            node.pop(keys[-1], None)
        else:
            node[keys[-1]] = value
        # The rest of the tree holds no empty objects already: only the written path can.
        for level in range(len(keys) - 1, 0, -1):
            if path[level]:
                break
            path[level - 1].pop(keys[level - 1], None)
        if self.root == {}:
            self.root = None
        self.reindex(keys)

    def reindex(self, keys):
        """Keeps the indexes true after a write at `keys`: the written child of an indexed node is
        placed again; an index of the written node or of one inside it is dropped (built again on
        the next query)."""
        for (node_keys, order), index in list(self.indexes.items()):
            depth_ = len(node_keys)
            if len(keys) > depth_ and tuple(keys[:depth_]) == node_keys:
                node = self.get(list(node_keys))
                child = keys[depth_]
                index.place(child, node.get(child) if isinstance(node, dict) else None)
            elif tuple(keys) == node_keys[: len(keys)]:
                del self.indexes[(node_keys, order)]

    def query(self, keys, query):
        """The children of the node at `keys` that the query keeps, in its order."""
        node = self.get(keys)
        if not isinstance(node, dict):
            return {}
        index = self.indexes.get((tuple(keys), query["orderBy"]))
        if index is None:
            index = self.indexes[(tuple(keys), query["orderBy"])] = Index(node, query["orderBy"])
        return {key: node[key] for key in index.select(query)}


def normalise(value):
    """The database holds no empty objects or nulls; arrays are objects keyed "0", "1", …"""
    if isinstance(value, list):
        value = {str(i): v for i, v in enumerate(value)}
    if isinstance(value, dict):
        out = {}
        for key, child in value.items():
            child = normalise(child)
            if child is not None:
                out[key] = child
        return out or None
    return value


def depth(value, level=0):
    if level > MAX_DEPTH:
        return level
    if isinstance(value, dict):
        return max([depth(v, level + 1) for v in value.values()] + [level + 1])
    if isinstance(value, list):
        return max([depth(v, level + 1) for v in value] + [level + 1])
    return level


def etag_of(value):
    text = json.dumps(value, ensure_ascii=False, sort_keys=True, separators=(",", ":"))
    return hashlib.sha1(text.encode("utf-8")).hexdigest()


def key_order(key):
    """The database's key order: keys that are 32-bit integers first, by value, then the rest."""
    try:
        number = int(key)
        if str(number) == key and -2**31 <= number < 2**31:
            return (0, number, "")
    except ValueError:
        pass
    return (1, 0, key)


def value_order(value):
    """No value first, then false, true, numbers, strings and objects."""
    if value is None:
        return (0, 0, "")
    if value is False:
        return (1, 0, "")
    if value is True:
        return (2, 0, "")
    if isinstance(value, (int, float)):
        return (3, value, "")
    if isinstance(value, str):
        return (4, 0, value)
    return (5, 0, "")


class QueryError(Exception):
    pass


def parse_query(query):
    """The query parameters of a GET, checked; None when there is no orderBy."""
    if "orderBy" not in query:
        if any(name in query for name in ("startAt", "endAt", "equalTo", "limitToFirst", "limitToLast")):
            raise QueryError("orderBy must be defined when other query parameters are defined")
        return None
    out = {}
    try:
        order = json.loads(query["orderBy"][0])
        if not isinstance(order, str):
            raise ValueError
        out["orderBy"] = order
        for name in ("startAt", "endAt", "equalTo"):
            if name in query:
                out[name] = json.loads(query[name][0])
        for name in ("limitToFirst", "limitToLast"):
            if name in query:
                out[name] = int(query[name][0])
                if out[name] <= 0:
                    raise ValueError
    except ValueError:
        raise QueryError("Invalid query parameters")
    if "limitToFirst" in out and "limitToLast" in out:
        raise QueryError("Only one of limitToFirst and limitToLast may be specified")
    if "equalTo" in out and ("startAt" in out or "endAt" in out):
        raise QueryError("equalTo cannot be specified in addition to startAt or endAt")
    return out


def ordered_by(order, key, value):
    """Where a child stands in the order `order`."""
    if order == "$key":
        return (4, 0, key)
    if order == "$value":
        return value_order(value)
    return value_order(value.get(order) if isinstance(value, dict) else None)


def bound_of(order, value):
    return (4, 0, value) if order == "$key" and isinstance(value, str) else value_order(value)


class Server(ThreadingHTTPServer):
    # An opening sends a handful of queries at once: a backlog of the default five would drop
    # the others' connections, which the client then retries only a second later.
    request_queue_size = 128


class Index:
    """A node's children sorted by one order (equal ones by key), as (place, key order, key)."""

    def __init__(self, node, order):
        self.order = order
        self.places = {key: (ordered_by(order, key, value), key_order(key), key) for key, value in node.items()}
        self.rows = sorted(self.places.values())

    def place(self, key, value):
        old = self.places.pop(key, None)
        if old is not None:
            del self.rows[bisect.bisect_left(self.rows, old)]
        if value is not None:
            row = (ordered_by(self.order, key, value), key_order(key), key)
            self.places[key] = row
            bisect.insort(self.rows, row)

    def select(self, query):
        """The keys the query keeps, in its order: a search for each bound, then the limits."""
        order = self.order
        low, high = 0, len(self.rows)
        start = query.get("equalTo", query.get("startAt"))
        end = query.get("equalTo", query.get("endAt"))
        if "startAt" in query or "equalTo" in query:
            low = bisect.bisect_left(self.rows, (bound_of(order, start),))
        if "endAt" in query or "equalTo" in query:
            high = bisect.bisect_right(self.rows, (bound_of(order, end), (9,)))
        high = max(low, high)
        if "limitToFirst" in query:
            high = min(high, low + query["limitToFirst"])
        if "limitToLast" in query:
            low = max(low, high - query["limitToLast"])
        return [row[2] for row in self.rows[low:high]]


def indexed(rules, keys, order):
    """Whether the rules index `order` at the node `keys` ($key always is)."""
    if rules is None or order == "$key":
        return True
    node = rules.get("rules", {}) if isinstance(rules, dict) else {}
    for key in keys:
        child = node.get(key) if isinstance(node, dict) else None
        if child is None and isinstance(node, dict):
            child = next((v for k, v in node.items() if k.startswith("$")), None)
        node = child
    index = node.get(".indexOn", []) if isinstance(node, dict) else []
    index = [index] if isinstance(index, str) else index
    return (".value" if order == "$value" else order) in index


def valid_key(key):
    return 0 < len(key.encode("utf-8")) <= 768 and not any(c in FORBIDDEN_KEY_CHARS or ord(c) < 32 for c in key)


class Handler(BaseHTTPRequestHandler):
    server_version = "database-dev-server/1"
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            # The query may hold the auth token: log the method and path only.
            sys.stderr.write("%s %s\n" % (self.command, urllib.parse.urlsplit(self.path).path))

    def answer(self, status, value, etag=None):
        self.answer_body(status, json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8"), etag)

    def answer_body(self, status, body, etag=None):
        self.send_response(status)
        if etag:
            self.send_header("ETag", etag)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def refuse(self, status, value):
        """An answer before the body was read: the body still has to leave the connection, or the
        next read would take it for a new request. One too large to read is not read: the
        connection closes after the answer instead."""
        length = self.body_length()
        if length is None or length > MAX_BODY_BYTES:
            self.close_connection = True
        else:
            while length > 0:
                chunk = self.rfile.read(min(length, 64 * 1024))
                if not chunk:
                    break
                length -= len(chunk)
        self.answer(status, value)

    def body_length(self):
        """The announced body length, or None when it cannot be known (chunked, malformed)."""
        if "chunked" in self.headers.get("Transfer-Encoding", "").lower():
            return None
        try:
            length = int(self.headers.get("Content-Length") or 0)
        except ValueError:
            return None
        return length if length >= 0 else None

    def node_keys(self):
        parts = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(parts.query)
        token = self.server.auth
        if token and not hmac.compare_digest(query.get("auth", [""])[0].encode(), token.encode()):
            self.refuse(401, {"error": "Permission denied"})
            return None
        path = urllib.parse.unquote(parts.path)
        if not path.endswith(".json"):
            self.refuse(404, {"error": "Not found: the address of a node ends in .json"})
            return None
        keys = [k for k in path[: -len(".json")].split("/") if k]
        if not all(valid_key(k) for k in keys):
            self.refuse(400, {"error": "Invalid path: keys may not hold . $ # [ ] / or control characters"})
            return None
        return keys

    def body(self):
        length = self.body_length()
        if length is None or length > MAX_BODY_BYTES:
            self.refuse(413 if length else 411, {"error": "Payload too large" if length else "Length required"})
            return None, False
        try:
            value = json.loads(self.rfile.read(length) or b"null")
        except (ValueError, UnicodeDecodeError):
            self.answer(400, {"error": "Invalid data; couldn't parse JSON object, array, or value."})
            return None, False
        if depth(value) > MAX_DEPTH:
            self.answer(400, {"error": "Invalid data; nested too deeply."})
            return None, False
        return value, True

    def delay(self):
        if self.server.delay:
            time.sleep(self.server.delay)

    def do_GET(self):
        keys = self.node_keys()
        if keys is None:
            return
        try:
            query = parse_query(urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query))
        except QueryError as e:
            self.answer(400, {"error": str(e)})
            return
        if query and not indexed(self.server.rules, keys, query["orderBy"]):
            path = "/" + "/".join(keys)
            self.answer(400, {"error": 'Index not defined, add ".indexOn": "%s", for path "%s", to the rules'
                              % (query["orderBy"], path)})
            return
        self.delay()
        with self.server.tree.lock:
            if query:
                value = self.server.tree.query(keys, query)
            else:
                value = self.server.tree.get(keys)
            wants_etag = self.headers.get("X-Firebase-ETag", "").lower() == "true"
            etag = etag_of(self.server.tree.get(keys)) if wants_etag else None
            # Sent as text under the lock: another thread's write must not change it meanwhile.
            body = json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
        self.answer_body(200, body, etag)

    def write(self, change):
        keys = self.node_keys()
        if keys is None:
            return
        value, ok = self.body()
        if not ok:
            return
        self.delay()
        tree = self.server.tree
        expected = self.headers.get("if-match")
        with tree.lock:
            if expected is not None and etag_of(tree.get(keys)) != expected:
                # Changed since the client read it: nothing is written, the client gets what is there.
                current = tree.get(keys)
                self.answer(412, current, etag_of(current))
                return
            result = change(tree, keys, value)
            if result is not False:
                tree.save()
            etag = etag_of(tree.get(keys)) if expected is not None else None
        if result is not False:
            self.answer(200, result, etag)

    def do_PUT(self):
        def put(tree, keys, value):
            tree.set(keys, value)
            return value

        self.write(put)

    def do_PATCH(self):
        def patch(tree, keys, value):
            if not isinstance(value, dict):
                self.answer(400, {"error": "Invalid data; an update must be an object."})
                return False
            for key, child in value.items():
                sub = [k for k in key.split("/") if k]
                if not sub or not all(valid_key(k) for k in sub):
                    self.answer(400, {"error": "Invalid path in update: " + key[:64]})
                    return False
                tree.set(keys + sub, child)
            return value

        self.write(patch)

    def do_POST(self):
        def push(tree, keys, value):
            tree.pushes += 1
            name = "-dev%013d%06d" % (int(time.time() * 1000), tree.pushes)
            tree.set(keys + [name], value)
            return {"name": name}

        self.write(push)

    def do_DELETE(self):
        keys = self.node_keys()
        if keys is None:
            return
        tree = self.server.tree
        with tree.lock:
            tree.set(keys, None)
            tree.save()
        self.answer(200, None)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=9400, help="port on 127.0.0.1 (0 picks a free one)")
    parser.add_argument("--file", help="keep the tree in this JSON file")
    parser.add_argument("--auth", default=os.environ.get("DATABASE_DEV_AUTH", ""),
                        help="token every request must carry as ?auth= (default: $DATABASE_DEV_AUTH, none)")
    parser.add_argument("--delay", type=float, default=0, help="seconds every read and write waits")
    parser.add_argument("--quiet", action="store_true", help="log no requests")
    parser.add_argument("--rules", help="Firebase rules document whose .indexOn entries queries need")
    args = parser.parse_args()

    server = Server(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.tree = Tree(args.file)
    server.auth = args.auth
    server.delay = max(0.0, args.delay)
    server.quiet = args.quiet
    server.rules = None
    if args.rules:
        with open(args.rules, "rb") as f:
            server.rules = json.loads(f.read())
    print("database-dev-server on http://127.0.0.1:%d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
