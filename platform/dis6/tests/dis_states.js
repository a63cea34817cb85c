// Writes Entity State PDUs of another simulation, encoded by the reference library, for
// the receive-path test and the DIS load runs:
//   node dis_states.js <pdus.bin> <values.tsv> <entities> <rounds> [site application first]
// pdus.bin holds the PDUs back to back, round after round, each round every entity once
// in entity order; values.tsv holds one line per PDU with the values it carries:
// round entity marking x y z psi theta phi vx vy vz.
// Entities stand on a grid a few kilometres across around the demo's origin, in
// geocentric metres, and move a little from one round to the next.
'use strict';
const fs = require('fs');
const dis = require('open-dis');

const [out, valuesOut, entitiesArg, roundsArg, siteArg, appArg, firstArg] = process.argv.slice(2);
const entities = Number(entitiesArg);
const rounds = Number(roundsArg);
const site = Number(siteArg || 7);
const application = Number(appArg || 9);
const first = Number(firstArg || 100);
if (!out || !valuesOut || !(entities > 0) || !(rounds > 0) || first + entities - 1 > 65535) {
  console.error('usage: node dis_states.js <pdus.bin> <values.tsv> <entities> <rounds> [site application first]');
  process.exit(2);
}

// WGS 84, as the receiver's peers place a geodetic point.
function geocentric(latDeg, lonDeg, alt) {
  const a = 6378137.0;
  const e2 = 6.69437999014e-3;
  const lat = (latDeg * Math.PI) / 180;
  const lon = (lonDeg * Math.PI) / 180;
  const n = a / Math.sqrt(1 - e2 * Math.sin(lat) * Math.sin(lat));
  return [
    (n + alt) * Math.cos(lat) * Math.cos(lon),
    (n + alt) * Math.cos(lat) * Math.sin(lon),
    (n * (1 - e2) + alt) * Math.sin(lat),
  ];
}

// Float fields go out as 32 bits: the values written are those the wire holds.
const f32 = Math.fround;
const side = Math.ceil(Math.sqrt(entities));
const pduSize = 144;
const buffer = Buffer.alloc(entities * rounds * pduSize);
const lines = [];
let offset = 0;
for (let r = 0; r < rounds; r += 1) {
  for (let i = 0; i < entities; i += 1) {
    const number = first + i;
    const pdu = new dis.EntityStatePdu();
    pdu.protocolVersion = 6;
    pdu.exerciseID = 1;
    pdu.timestamp = r;
    pdu.pduLength = pduSize;
    pdu.entityID.site = site;
    pdu.entityID.application = application;
    pdu.entityID.entity = number;
    pdu.forceId = 1 + (i % 3);
    pdu.entityType.entityKind = 1;
    pdu.entityType.domain = 1 + (i % 2);
    pdu.entityType.country = 225;
    pdu.entityType.category = 1 + (i % 5);
    pdu.entityType.subcategory = 1;
    const [x, y, z] = geocentric(43.6045 + 0.0005 * Math.floor(i / side) + 0.0001 * r, 1.444 + 0.0005 * (i % side),
                                 100 + (i % 7) * 10);
    pdu.entityLocation.x = x;
    pdu.entityLocation.y = y;
    pdu.entityLocation.z = z;
    pdu.entityOrientation.psi = f32(((i * 37 + r * 11) % 628) / 100 - 3.14);
    pdu.entityOrientation.theta = f32(((i % 21) - 10) / 100);
    pdu.entityOrientation.phi = f32(((i % 13) - 6) / 50);
    pdu.entityLinearVelocity.x = f32(((i % 17) - 8) * 1.5);
    pdu.entityLinearVelocity.y = f32(((i % 11) - 5) * 2.25);
    pdu.entityLinearVelocity.z = f32(((i + r) % 5) - 2);
    pdu.deadReckoningParameters.deadReckoningAlgorithm = 2;
    const marking = `L${number}`;
    pdu.marking.characterSet = 1;
    pdu.marking.setMarking(marking);
    const stream = new dis.OutputStream(new ArrayBuffer(pduSize + 64));
    pdu.encodeToBinary(stream);
    const bytes = Buffer.from(stream.toByteArray());
    if (bytes.length !== pduSize) {
      console.error(`encoded ${bytes.length} bytes, not ${pduSize}`);
      process.exit(1);
    }
    bytes.copy(buffer, offset);
    offset += pduSize;
    const o = pdu.entityOrientation;
    const v = pdu.entityLinearVelocity;
    lines.push([r, number, marking, x, y, z, o.psi, o.theta, o.phi, v.x, v.y, v.z].join('\t'));
  }
}
fs.writeFileSync(out, buffer);
fs.writeFileSync(valuesOut, `${lines.join('\n')}\n`);
