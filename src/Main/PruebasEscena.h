#pragma once
// The 3D parts of the developers' picture tests: a background scene with its renderer, a stage's
// volumes and cameras, a handful of entities and the keys that move the camera and the entities.
// The scene test ("PruebasResk") shows the house casa.mbi over the stage TEST.MAB with ten
// entities; the default test the stage HLex.MAB with four, drawn through the stage's current view
// with the footprints the view carries. Main thread only.
class GEContextoGrafico;
class GERenderEscena;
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
// The test's renderer (null before the first frame), for checks of where things are drawn.
const GERenderEscena* RenderPruebas();
// Releases the scene and what lives in it.
void FinEscenaPruebas();
