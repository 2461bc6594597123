/*
 * Turns the raw bytes of one HTTP request into the complete bytes of its answer, without touching
 * a socket. AnswerLoopbackRequest checks size, request line, method and path in that order, and
 * each failure returns an error status with an empty page. Only a request that passes them all has
 * its query decoded and reaches the handler.
 */
#include "platform/services/signin/LoopbackRequest.h"

#include "platform/services/TextCodes.h"

namespace wl {

namespace {

using text_codes::HexValue;

// Decodes '+' and percent escapes in a single pass, so "%2520" becomes "%20" and not a space. An
// incomplete or non-hex escape such as "%4" or "%zz" is kept as it stands.
std::string Decoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 409: return "Conflict";
        case 431: return "Request Header Fields Too Large";
        default: return "Answer";
    }
}

std::string Answer(const LoopbackReply& reply) {
    return "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
           "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n"
           "Content-Length: " +
           std::to_string(reply.html.size()) + "\r\n\r\n" + reply.html;
}

}  // namespace

// Splits at '&' and '=' before decoding, so an escaped "%26" or "%3D" stays part of its value.
// "a=1&b&a=2" gives a="1" and b="": emplace ignores the second a.
LoopbackQuery DecodeLoopbackQuery(std::string_view query) {
    LoopbackQuery params;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        params.emplace(Decoded(pair.substr(0, eq)),
                       eq == std::string_view::npos ? std::string() : Decoded(pair.substr(eq + 1)));
    }
    return params;
}

std::string AnswerLoopbackRequest(std::string_view received, const std::string& path, std::size_t longest,
                                  const std::function<LoopbackReply(const LoopbackQuery&)>& handle) {
    const size_t end = received.find("\r\n\r\n");
    // The limit includes the four bytes of the blank line; headers that have not ended count as
    // too long.
    if (end == std::string_view::npos || end + 4 > longest) return Answer({431, ""});
    const std::string_view line = received.substr(0, received.find("\r\n"));
    const size_t space = line.find(' ');
    // For "GET /callback?code=x HTTP/1.1" the spaces are at 3 and 20, which leaves
    // "/callback?code=x" as the target.
    const size_t secondSpace = space == std::string_view::npos ? space : line.find(' ', space + 1);
    if (secondSpace == std::string_view::npos || !line.substr(secondSpace + 1).starts_with("HTTP/1."))
        return Answer({400, ""});
    if (line.substr(0, space) != "GET") return Answer({405, ""});
    const std::string_view target = line.substr(space + 1, secondSpace - space - 1);
    const size_t question = target.find('?');
    if (target.substr(0, question) != path) return Answer({404, ""});
    const std::string_view query =
        question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
    return Answer(handle(DecodeLoopbackQuery(query.substr(0, query.find('#')))));
}

}  // namespace wl
