#pragma once
// Registers every UI component type with the template factory and the "rect"
// transform kind with the template transforms. Call once at start-up, before
// the first template is built.

namespace engine {
void RegisterCanvasComponents();
}
