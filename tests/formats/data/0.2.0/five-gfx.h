/* Five: an Adafruit GFX font of 5 x 7 dots, codes 65 to 70. Each glyph is cropped to its dots, row by row from the top,
 * the leftmost dot in the highest bit; each glyph advances its dots' width and one column; an empty one 5.
 * y offsets are measured from row 5 (the row most capitals and digits stand on), the cursor's row.
 * Codes between the first and the last that the font does not hold are empty. */
#ifndef FIVE_GFX_H
#define FIVE_GFX_H

#include <stdint.h>
#ifdef __AVR__
#include <avr/pgmspace.h>
#endif
#ifndef PROGMEM
#define PROGMEM
#endif

#if defined(__has_include)
#if __has_include(<gfxfont.h>)
#include <gfxfont.h>
#endif
#endif
#ifndef _GFXFONT_H_
#define _GFXFONT_H_
typedef struct {
    uint16_t bitmapOffset;
    uint8_t width;
    uint8_t height;
    uint8_t xAdvance;
    int8_t xOffset;
    int8_t yOffset;
} GFXglyph;
typedef struct {
    uint8_t *bitmap;
    GFXglyph *glyph;
    uint16_t first;
    uint16_t last;
    uint8_t yAdvance;
} GFXfont;
#endif

const uint8_t FiveBitmaps[] PROGMEM = {
    0x69, 0x9F, 0x99, 0xE9, 0xE9, 0x9E, 0x69, 0x88, 0x96, 0xE9, 0x99, 0x9E,
    0xF8, 0xE8, 0x8F, 0xF8, 0xE8, 0x88,
};

const GFXglyph FiveGlyphs[] PROGMEM = {
    {0, 4, 6, 5, 0, -5}, /* 65 0x41 */
    {3, 4, 6, 5, 0, -5}, /* 66 0x42 */
    {6, 4, 6, 5, 0, -5}, /* 67 0x43 */
    {9, 4, 6, 5, 0, -5}, /* 68 0x44 */
    {12, 4, 6, 5, 0, -5}, /* 69 0x45 */
    {15, 4, 6, 5, 0, -5}, /* 70 0x46 */
};

const GFXfont Five PROGMEM = {(uint8_t *)FiveBitmaps, (GFXglyph *)FiveGlyphs, 65, 70, 7};

#endif
