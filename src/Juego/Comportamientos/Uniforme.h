#pragma once
// A soldier's uniform: a unit made from the uniform's macro where the soldier stands and put into
// his container. The soldier's token and scenario name, pasted into the macro's text, must pass
// the name check.
class CBicho;

// The new uniform, or null (nothing left behind) when it cannot be made whole.
CBicho* CreaUniforme(CBicho* pPortador, const char* szMacro, const char* szPrefijoToken);
