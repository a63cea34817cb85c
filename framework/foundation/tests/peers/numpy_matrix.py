"""Reference answers for the matrix and orientation tests, from numpy.

Input lines:
  I m00 ... m33          -> the 16 entries of numpy.linalg.inv, row order
  E lat lon h p r        -> psi theta phi (all radians) of the DIS Z-Y-X geocentric angles
"""
import sys
import numpy as np


def rz(a):
    c, s = np.cos(a), np.sin(a)
    return np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])


def ry(a):
    c, s = np.cos(a), np.sin(a)
    return np.array([[c, 0, s], [0, 1, 0], [-s, 0, c]])


def rx(a):
    c, s = np.cos(a), np.sin(a)
    return np.array([[1, 0, 0], [0, c, -s], [0, s, c]])


for line in sys.stdin:
    f = line.split()
    if not f:
        continue
    tag, v = f[0], [float(x) for x in f[1:]]
    if tag == "I":
        inv = np.linalg.inv(np.array(v).reshape(4, 4))
        print(" ".join("%.17g" % x for x in inv.flatten()))
    elif tag == "E":
        lat, lon, h, p, r = v
        sl, cl, so, co = np.sin(lat), np.cos(lat), np.sin(lon), np.cos(lon)
        # Columns: north, east, down in earth-centred axes.
        ned = np.array([[-sl * co, -so, -cl * co], [-sl * so, co, -cl * so], [cl, 0, -sl]])
        body = ned @ rz(h) @ ry(p) @ rx(r)  # body axes in earth-centred axes
        psi = np.arctan2(body[1, 0], body[0, 0])
        theta = -np.arcsin(np.clip(body[2, 0], -1, 1))
        phi = np.arctan2(body[2, 1], body[2, 2])
        print("%.17g %.17g %.17g" % (psi, theta, phi))
