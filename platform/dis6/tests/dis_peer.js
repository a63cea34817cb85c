// Decodes every PDU of a datagram file with the reference decoder and prints, per PDU,
// its fields as "path=value" lines and its re-encoding as hex. PDUs are split by the
// length at offset 8, since the reference's bundle reader is a stub.
'use strict';
const fs = require('fs');
const dis = require('open-dis');

function flatten(prefix, value, out) {
  if (Array.isArray(value)) {
    value.forEach((v, i) => flatten(`${prefix}[${i}]`, v, out));
  } else if (value !== null && typeof value === 'object') {
    for (const key of Object.keys(value)) flatten(prefix ? `${prefix}.${key}` : key, value[key], out);
  } else if (typeof value !== 'function') {
    out.push(`${prefix}=${value}`);
  }
}

const data = fs.readFileSync(process.argv[2]);
const factory = new dis.PduFactory();
let pos = 0;
let index = 0;
while (pos + 12 <= data.length) {
  const length = data.readUInt16BE(pos + 8);
  if (length < 12 || pos + length > data.length) {
    console.log(`error=bad length ${length} at ${pos}`);
    process.exit(2);
  }
  const slice = data.buffer.slice(data.byteOffset + pos, data.byteOffset + pos + length);
  const pdu = factory.createPdu(slice);
  const lines = [];
  flatten('', pdu, lines);
  console.log(`pdu=${index}`);
  for (const l of lines) console.log(l);
  const out = new dis.OutputStream(new ArrayBuffer(length + 256));
  pdu.encodeToBinary(out);
  console.log(`reencode=${Buffer.from(out.toByteArray()).toString('hex')}`);
  pos += length;
  index += 1;
}
