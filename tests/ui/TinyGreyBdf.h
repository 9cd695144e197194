// Two glyphs of 4 x 3 dots at 4 bits a dot, as a greymap BDF: each row's hex
// digits are its levels, 0 paper to F full ink.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <tuple>

namespace dotsmith::testing {

inline const QStringList kGreyA = {"0F87", "3C49", "F00F"};
inline const QStringList kGreyB = {"FFFF", "8888", "1111"};

inline QByteArray TinyGreyBdf() {
    QByteArray glyphs;
    for (const auto& [name, code, rows] : {std::tuple{"A", 65, kGreyA}, {"B", 66, kGreyB}})
        glyphs += QByteArray("STARTCHAR ") + name + "\nENCODING " + QByteArray::number(code) +
                  "\nSWIDTH 1000 0\nDWIDTH 5 0\nBBX 4 3 0 0\nBITMAP\n" +
                  rows.join('\n').toLatin1() + "\nENDCHAR\n";
    return "STARTFONT 2.3\n"
           "FONT -test-grey-medium-r-normal--3-30-75-75-p-50-iso10646-1\n"
           "SIZE 3 75 75 4\nFONTBOUNDINGBOX 4 3 0 0\n"
           "STARTPROPERTIES 3\nFONT_ASCENT 3\nFONT_DESCENT 0\nBITS_PER_PIXEL 4\nENDPROPERTIES\n"
           "CHARS 2\n" +
           glyphs + "ENDFONT\n";
}

}  // namespace dotsmith::testing
