#pragma once
// The 3D parts of the developers' picture tests: a background scene with its renderer, a stage's
// volumes and cameras, a handful of entities and the keys that move the camera and the entities.
// The scene test ("PruebasResk") shows the house casa.mbi over the stage TEST.MAB with ten
// entities; the default test the stage HLex.MAB with four. Main thread only.
class GEContextoGrafico;
class GEVisualModelo3D;

enum class TipoPruebaEscena { ESCENA, DEFECTO };

// This frame's scene (made on the first call): the keys, the background, the entities and the
// printed figures, over the frame already filled.
void FrameEscenaPruebas(GEContextoGrafico& ctx, TipoPruebaEscena tipo);
// The test cursor moved to the pointer and drawn over the frame: the last drawing of the frame.
void MueveCursorPruebas();
// The default test's commando figure (null before its first frame, in the other tests or when the
// model is missing), for checks of how it is posed.
const GEVisualModelo3D* FiguraComandoPruebas();
// Releases the scene and what lives in it.
void FinEscenaPruebas();
