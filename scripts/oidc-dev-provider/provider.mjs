// A standard OpenID Connect provider (the oidc-provider package) on 127.0.0.1, for trying the
// game's sign-in on one machine: its development login page takes any name and password.
// Settings for the game: {"sign_in": {"issuer": "http://127.0.0.1:4100", "client_id": "woolly-lanes"}}
import Provider from 'oidc-provider';
import zlib from 'node:zlib';

const port = Number(process.env.PORT || 4100);
const issuer = `http://127.0.0.1:${port}`;

// A 64 x 64 gradient as the users' picture, made here so the folder carries no binary file.
function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(4);
  head.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type), data]);
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(body));
  return Buffer.concat([head, body, tail]);
}
function gradientPng(side) {
  const rows = [];
  for (let y = 0; y < side; y++) {
    const row = [0];
    for (let x = 0; x < side; x++) row.push((x * 4) & 255, (y * 4) & 255, 180, 255);
    rows.push(Buffer.from(row));
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(side, 0);
  header.writeUInt32BE(side, 4);
  header.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(rows))), chunk('IEND', Buffer.alloc(0))]);
}
const picture = gradientPng(64);

const provider = new Provider(issuer, {
  clients: [{
    client_id: 'woolly-lanes',
    application_type: 'native',  // a loopback redirect on any port (RFC 8252)
    token_endpoint_auth_method: 'none',
    grant_types: ['authorization_code', 'refresh_token'],
    response_types: ['code'],
    redirect_uris: ['http://127.0.0.1/callback'],
  }],
  claims: { openid: ['sub'], profile: ['name', 'picture'] },
  features: { devInteractions: { enabled: true }, revocation: { enabled: true } },
  async findAccount(ctx, id) {
    return { accountId: id, async claims() { return { sub: id, name: id, picture: `${issuer}/picture.png` }; } };
  },
});
provider.use(async (ctx, next) => {
  if (ctx.path !== '/picture.png') return next();
  ctx.type = 'image/png';
  ctx.body = picture;
});
provider.listen(port, '127.0.0.1', () => console.log(`OpenID Connect provider at ${issuer}`));
