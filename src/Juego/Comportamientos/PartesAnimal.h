#pragma once
// The parts an animal's behaviour owns in its saved body: the movement manager, the sequence
// player, the watcher and the death, in that order, each behind a presence word (0 or 1) and made
// fresh on load before it reads itself. Shared by the animals that keep all four.
#include <memory>

class CMuerte;
class CReproductorSecuencia;
class CStreamGrabacarga;
class GestorMovimiento;
class Vigilador;

// False on a presence word other than 0 or 1, a stream fault or a part that fails.
bool GrabaCargaPartesAnimal(bool bGraba, CStreamGrabacarga* pStream, std::unique_ptr<GestorMovimiento>& pGestor,
                            std::unique_ptr<CReproductorSecuencia>& pReproductor, std::unique_ptr<Vigilador>& pVigilador,
                            std::unique_ptr<CMuerte>& pMuerte);
