#pragma once
// The marks a squad member's actions leave on his face panel in the in-game interface: driving by
// keys, and diving (the panel then turns the frame's keys into driving or diving orders). They are
// the interface's own state, never the world's: a peer without the panel changes nothing.
class CBicho;

// On the member's face panel, current or not.
void MarcaConduccionTeclado(CBicho* pBicho, bool bMarca);
void MarcaBuceo(CBicho* pBicho, bool bMarca);
// Only when the member's face panel is the interface's current one.
void MarcaConduccionTecladoSiActual(CBicho* pBicho, bool bMarca);
