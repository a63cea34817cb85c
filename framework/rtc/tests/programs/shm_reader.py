#!/usr/bin/env python3
"""Reads the runtime's control and update blocks with struct, from the byte
layout alone, and prints the same lines as the client's "show"."""
import os
import struct
import sys

HEADER = struct.Struct("<III")  # magic, handle, size


def key(var, default):
    text = os.environ.get(var, "")
    try:
        return int(text, 16) if text else default
    except ValueError:
        return default


def segment(k):
    with open("/dev/shm/%d" % k, "rb") as f:
        data = f.read()
    return HEADER.unpack_from(data, 0), data[HEADER.size:]


def main():
    rtc_key = key("OVS_RTC_SHMKEY", 0x10100000)
    upd_key = key("OVS_UPD_SHMKEY", 0x10120000)
    ent_key = key("OVS_ENT_SHMKEY", 0x10110000)
    sim_key = key("OVS_IFC_SHMKEY", 0x10130000)
    rtc_head, rtc = segment(rtc_key)
    upd_head, upd = segment(upd_key)
    print("rtc %d: {%d, %d, %d}" % ((rtc_key,) + rtc_head))
    print("upd %d: {%d, %d, %d}" % ((upd_key,) + upd_head))
    for name, k in (("ent", ent_key), ("sim", sim_key), ("gui", sim_key + 50)):
        try:
            head, _ = segment(k)
            print("%s %d: {%d, %d, %d}" % ((name, k) + head))
        except OSError:
            pass
    (state, recorder, replay, _seek, _seek_cmd, batch, alive) = struct.unpack_from("<7i", rtc, 0)
    name = rtc[48:128].split(b"\0", 1)[0].decode("latin-1")
    (jump, cycles, date) = struct.unpack_from("<3i", rtc, 128)
    (sim_time, rate) = struct.unpack_from("<2f", rtc, 140)
    (free_run, batch_stop) = struct.unpack_from("<2i", rtc, 148)
    print("rtc: state=%d recorderMode=%d replayRecord=%d batchMode=%d alive=%d scenario=%s timeJump=%d "
          "cycles=%d date=%d simTime=%.3f requestedRate=%.1f freeRun=%d batchStop=%d"
          % (state, recorder, replay, batch, alive, name, jump, cycles, date, sim_time, rate, free_run, batch_stop))
    sim_cap = struct.unpack_from("<i", upd, 0)[0]
    gui_cap = struct.unpack_from("<i", upd, 16)[0]
    (in_use, size, nxt) = struct.unpack_from("<3i", upd, 168692)
    focus = struct.unpack_from("<i", upd, 168708)[0]
    print("upd: simCapacity=%d guiCapacity=%d poolInUse=%d poolSize=%d poolNext=%d focusRequest=%d"
          % (sim_cap, gui_cap, in_use, size, nxt, focus))
    if len(sys.argv) > 1:
        # Pool records: id, pool index, free byte, position x, y (unaligned doubles), z.
        _, ent = segment(ent_key)
        for i in range(int(sys.argv[1])):
            rec = ent[i * 92:(i + 1) * 92]
            (eid,) = struct.unpack_from("<i", rec, 0)
            (index,) = struct.unpack_from("<h", rec, 8)
            (x, y) = struct.unpack_from("<2d", rec, 60)
            (z,) = struct.unpack_from("<f", rec, 76)
            print("slot %d: id=%d index=%d free=%d x=%.3f y=%.3f z=%.3f" % (i, eid, index, rec[22], x, y, z))


if __name__ == "__main__":
    main()
