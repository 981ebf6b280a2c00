#include "Juego/Scripts/ScriptMiembro.h"

#include "Juego/Scripts/CriterioSelBicho.h"

CScriptMiembro::CScriptMiembro() = default;
CScriptMiembro::~CScriptMiembro() = default;
