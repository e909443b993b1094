// GLSL ES 3.00 sources of the renderer's programs (renderer-internal):
//   lit:   shiny meshes, lit per pixel: one directional key light, hemispheric ambient, a
//          Blinn-Phong highlight, a rim in the material's highlight colour and, for glass, an
//          opacity that rises at grazing angles;
//   matte: dull meshes lit per vertex (diffuse and ambient only), so the large surfaces that fill
//          most of the screen cost a single interpolated colour per pixel;
//   background: the camera's gradient behind everything, at the far plane;
//   batch: pre-transformed quads for shadows, sprites, text (signed-distance
//          atlas), confetti and the UI.
#pragma once

namespace platform {

extern const char* const LitVertexShader;
extern const char* const LitFragmentShader;
extern const char* const MatteVertexShader;
extern const char* const MatteFragmentShader;
extern const char* const BackgroundVertexShader;  // with MatteFragmentShader
extern const char* const BatchVertexShader;
extern const char* const BatchFragmentShader;

// The batch vertex's Params.x: what the fragment draws.
inline constexpr float BatchModeSolid = 0.0f;
inline constexpr float BatchModeText = 1.0f;
inline constexpr float BatchModeShape = 2.0f;  // Params.y the SpriteShape, Params.zw half size,
                                               // Radius the rounded rectangle's corner
inline constexpr float BatchModeSoftDisc = 3.0f;  // an ellipse filling the quad whose alpha falls
                                                  // off from Radius (0..1 of the way out) to its edge

}  // namespace platform
