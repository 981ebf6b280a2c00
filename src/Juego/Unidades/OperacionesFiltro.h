#pragma once
// The operations of a model's animation filter that travel down the chain unit → animator →
// 3D controller → filter, each link doing nothing when the next is missing: X(name, parameters,
// arguments), all returning nothing. Binary angles are int32_t, the other angles radians.
#define VELTA_OPERACIONES_FILTRO(X)                                                                           \
  X(SetSuspension, (int32_t aLongitudinal, int32_t aTransversal), (aLongitudinal, aTransversal))              \
  X(SetElevacion, (float fAltura), (fAltura))                                                                 \
  X(SetMiradaBloqueada, (bool b), (b))                                                                        \
  X(MiraPunto, (bool bOn, const TVector3* pPunto), (bOn, pPunto))                                             \
  X(MiraAngulo, (bool bOn, int32_t aAngulo), (bOn, aAngulo))                                                  \
  X(SetInclinacion, (float fRadianes), (fRadianes))                                                           \
  X(SetInclinacionFoco, (float fRadianes), (fRadianes))                                                       \
  X(SetCabeceoTiburon, (float fRadianes), (fRadianes))                                                        \
  X(SetSuspensionCuerpo, (float f1, float f2), (f1, f2))                                                      \
  X(SetInclinacionTramos, (float f1, float f2), (f1, f2))                                                     \
  X(SetPivoteCuerpo, (const TVector3* pPivote), (pPivote))                                                    \
  X(SetAnguloPivoteCuerpo, (int32_t aAngulo), (aAngulo))                                                      \
  X(QuitaPivoteCuerpo, (), ())                                                                                \
  X(Reservado, (uint32_t u), (u))                                                                             \
  X(Reservado2, (), ())                                                                                       \
  X(SetPivote, (const TVector3* pPivote), (pPivote))                                                          \
  X(SetAnguloPivote, (int32_t aAngulo), (aAngulo))                                                            \
  X(QuitaPivote, (), ())                                                                                      \
  X(SetDireccion, (int32_t aAngulo), (aAngulo))                                                               \
  X(SetDireccion2, (int32_t aAngulo), (aAngulo))                                                              \
  X(SetGiroRuedas, (int32_t a0, int32_t a1, int32_t a2, int32_t a3), (a0, a1, a2, a3))                        \
  X(SetGiroTodasRuedas, (int32_t aAngulo), (aAngulo))                                                         \
  X(SetAlturaRuedas, (bool b0, bool b1, bool b2, bool b3, float f0, float f1, float f2, float f3),            \
    (b0, b1, b2, b3, f0, f1, f2, f3))                                                                         \
  X(SetAvanceOrugaIzq, (float f), (f))                                                                        \
  X(SetAvanceOrugaDer, (float f), (f))                                                                        \
  X(SetElevacionCanon, (float fRadianes), (fRadianes))                                                        \
  X(SetGiroTorreta, (float fRadianes), (fRadianes))                                                           \
  X(SetRetrocesoCanon, (float f), (f))                                                                        \
  X(SetAperturaTrampilla, (float f), (f))                                                                     \
  X(SetAperturaEscotillaTorreta, (float f), (f))                                                              \
  X(SetAperturaEscotillasTraseras, (float f), (f))                                                            \
  X(SetAlturaRuedaIzq, (int32_t iRueda, float f), (iRueda, f))                                                \
  X(SetAlturaRuedaDer, (int32_t iRueda, float f), (iRueda, f))                                                \
  X(SetGiroDummy, (float f1, float f2, float f3), (f1, f2, f3))
