// Two glyphs of 4 x 5 dots on a common baseline, as a BDF font.
#pragma once

#include <QByteArray>

namespace dotsmith::testing {

inline const QByteArray kTinyBdf =
    "STARTFONT 2.1\n"
    "FONT -test-tiny-medium-r-normal--5-50-75-75-c-40-iso10646-1\n"
    "SIZE 5 75 75\nFONTBOUNDINGBOX 4 5 0 0\n"
    "STARTPROPERTIES 2\nFONT_ASCENT 5\nFONT_DESCENT 0\nENDPROPERTIES\n"
    "CHARS 2\n"
    "STARTCHAR A\nENCODING 65\nSWIDTH 800 0\nDWIDTH 4 0\nBBX 4 5 0 0\nBITMAP\n"
    "60\n90\nF0\n90\n90\nENDCHAR\n"
    "STARTCHAR B\nENCODING 66\nSWIDTH 800 0\nDWIDTH 4 0\nBBX 4 5 0 0\nBITMAP\n"
    "E0\n90\nE0\n90\nE0\nENDCHAR\n"
    "ENDFONT\n";

}  // namespace dotsmith::testing
