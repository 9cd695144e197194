Aconst uint8_t f[] PROGMEM = {
  0x00, 0x1F, 0b101, 017, 255u, (uint8_t)3, // comment
  /* more */ 0x7e,
};
