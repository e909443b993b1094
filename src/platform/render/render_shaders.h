// GLSL ES 3.00 sources of the renderer's two programs (renderer-internal):
//   lit:   procedural meshes, one directional light, hemispheric ambient, Blinn-Phong highlight
//          and a rim in the material's highlight colour;
//   batch: pre-transformed quads for sprites, text (signed-distance atlas), confetti and the UI.
#pragma once

namespace platform {

extern const char* const LitVertexShader;
extern const char* const LitFragmentShader;
extern const char* const BatchVertexShader;
extern const char* const BatchFragmentShader;

// The batch vertex's Params.x: what the fragment draws.
inline constexpr float BatchModeSolid = 0.0f;
inline constexpr float BatchModeText = 1.0f;
inline constexpr float BatchModeShape = 2.0f;  // Params.y the SpriteShape, Params.zw half size,
                                               // Radius the rounded rectangle's corner

}  // namespace platform
