#pragma once
// Inside the engine only: a texture's texels turned into their palette colours, one word per
// texel offset, so that a textured span reads one table instead of two. Kept for the last few
// textures drawn large; each use checks the texels and the palette against the copies the table
// was made from, so a texture or palette rewritten in place is never drawn stale.
#include <cstdint>

// The colours of a 256-wide texture of `alto` rows in either layout (null for narrower ones, or
// for a texture first seen now: a table pays only when drawn again). The table holds one word per
// texel offset and 16 more after the last, so that a 16-colour window starting at any offset can
// be read whole. Valid until the next call. Main thread only, as the span state.
const uint16_t* ColoresTexels(const uint8_t* texels, uint32_t ancho, uint32_t alto, bool empaquetada,
                              const uint16_t* paleta);

// Drops every table and every texture seen (tests).
void OlvidaColoresTexels();
