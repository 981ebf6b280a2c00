#pragma once
// The scripted allies' global vision groups in the world's saved section ("VCHC"). The groups are
// those of the target sharing among allied groups (g_RepartoObjetivos): each with its key, its
// members (the allies' records) and its shared targets, each target with the members that see it,
// the members sent to it and its flag word. Main thread only.
#include <cstdint>

class CBicho;
class CStreamGrabacarga;
struct TSolicitudReparto;

// The global-vision record the unit publishes (its scripted ally's); null when it has none. The
// scripted allies answer through the hook, set at start-up.
TSolicitudReparto* MiembroVistaGlobal(CBicho* pBicho);
extern TSolicitudReparto* (*g_fnMiembroVistaGlobal)(CBicho* pBicho);

// The tag, the groups' initialised byte, the group count, each group (key, members, targets), the
// tag again. A member is its unit's token (empty without unit); on reading it becomes the record
// that unit publishes, and one that none publishes is left out. Reading empties the groups first
// and stops at the first refused field. 0, or 1 on failure (logged).
int32_t GrabaCargaVistaGlobal(bool bGraba, CStreamGrabacarga* pStream);
