#pragma once
// Start-up tables of the world's subsystems, filled once before anything uses them.

// The create-by-name class registries; right after the MSB document manager exists.
void InicializaRegistros();
