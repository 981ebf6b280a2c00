#pragma once
// Units the squad's actions make at run time from a definition written as MSB text (traps, the
// flame of the flame-thrower).
#include <string>

class CBicho;

// Parses the text, initialises the unit from it and puts it into the world (in no list). A text
// that does not parse, a unit that does not initialise or one the world refuses logs an ERR line
// naming the token and what it is ("la trampa", "la llama") and makes nothing (null).
CBicho* CreaBichoDeTexto(const char* szToken, const std::string& texto, const char* szQue);
