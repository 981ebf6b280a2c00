#pragma once
// The one check of a name pasted into MSB text: it passes when it reads back as one bare word.

// One byte or more, none below 0x20, no blank, '"', '#', '(', ')', '[' or ']', no leading '.', no
// "/*", and neither MACRO nor ENDMACRO. Null fails.
bool NombreMsbValido(const char* szNombre);
// The same; a refused name logs "ERR: Nombre no valido en texto MSB (<uso>): '<name>'".
bool CompruebaNombreMsb(const char* szNombre, const char* szUso);
