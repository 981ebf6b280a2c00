#pragma once
// Notices from the world to the path tools of navigation (a higher layer): a sector's flags
// changed, a transfer or a ladder went away. Each drops what depends on it. The slots stay empty
// until navigation is wired in at start-up; callers test for null.
#include <cstdint>

class CSector;
class IBicho;

struct TServiciosNavegacion {
  void (*fnNotifySectorFlagsChanged)(CSector* pSector, uint32_t uBitsCambiados) = nullptr;
  void (*fnNotifyTransferChanged)(IBicho* pTransfer) = nullptr;
  void (*fnNotifyLadderChanged)(IBicho* pEscala) = nullptr;

  bool Completo() const {
    return fnNotifySectorFlagsChanged && fnNotifyTransferChanged && fnNotifyLadderChanged;
  }
};
extern TServiciosNavegacion g_ServiciosNavegacion;
