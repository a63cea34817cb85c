// Writes one Create Entity or Remove Entity PDU made by the reference library, as hex:
// a peer's encoding of the PDUs the image generator receives.
//   node dis_send.js create|remove ORIGINATING RECEIVING
'use strict';
const dis = require('open-dis');

const [kind, originating, receiving] = process.argv.slice(2);
const pdu = kind === 'create' ? new dis.CreateEntityPdu() : new dis.RemoveEntityPdu();
pdu.exerciseID = 1;
pdu.pduLength = 28;  // the reference leaves the length to its caller
pdu.originatingEntityID.site = 1;
pdu.originatingEntityID.application = 3101;
pdu.originatingEntityID.entity = Number(originating);
pdu.receivingEntityID.site = 65535;
pdu.receivingEntityID.application = 65535;
pdu.receivingEntityID.entity = Number(receiving);
pdu.requestID = 77;
const out = new dis.OutputStream(new ArrayBuffer(64));
pdu.encodeToBinary(out);
console.log(Buffer.from(out.toByteArray()).toString('hex'));
