// GLSL ES 3.00 sources of the renderer's programs (renderer-internal):
//   lit:   shiny meshes, lit per pixel: one directional key light, hemispheric ambient, a
//          Blinn-Phong highlight, a rim in the material's highlight colour and, for glass, an
//          opacity that rises at grazing angles;
//   matte: dull meshes lit per vertex (diffuse and ambient only), so the large surfaces that fill
//          most of the screen cost a single interpolated colour per pixel;
//   sphere: opaque spheres, one instanced quad each, shaded as the true sphere under it, with
//          its depth; with smooth edges, the pixels its outline crosses blend by coverage;
//   box edge: with smooth edges, the silhouette edges of boxes as strips fading out from them;
//   background: the camera's gradient behind everything, at the far plane;
//   batch: pre-transformed quads for shadows, sprites, text and symbols (one signed-distance
//          atlas of two layers), confetti and the UI. A software rasteriser runs every branch
//          of a program for every pixel, so each mode is kept to a few operations.
#pragma once

#include <string>

namespace platform {

extern const char* const LitVertexShader;
extern const std::string LitFragmentShader;
extern const char* const SphereVertexShader;
extern const std::string SphereFragmentShader;
extern const char* const MatteVertexShader;
extern const char* const MatteFragmentShader;
extern const char* const BoxEdgeVertexShader;
extern const char* const BoxEdgeFragmentShader;
extern const char* const BackgroundVertexShader;  // with MatteFragmentShader
extern const char* const BatchVertexShader;
extern const char* const BatchFragmentShader;
extern const char* const SoftDiscFragmentShader;  // with BatchVertexShader: only BatchModeSoftDisc
extern const char* const SolidFragmentShader;     // with BatchVertexShader: only BatchModeSolid

// The batch vertex's Params.x: what the fragment draws.
inline constexpr float BatchModeSolid = 0.0f;
inline constexpr float BatchModeDistance = 1.0f;  // a glyph or a baked symbol: Params.y the atlas
                                                  // layer, Uv in it
inline constexpr float BatchModeBox = 2.0f;  // a rectangle filling the quad, Params.zw its half
                                             // size, Radius its corners' (circles included)
inline constexpr float BatchModeSoftDisc = 3.0f;  // an ellipse filling the quad whose alpha falls
                                                  // off from Radius (0..1 of the way out) to its edge
// The layers of the batch's distance atlas.
inline constexpr float BatchLayerFont = 0.0f;
inline constexpr float BatchLayerSymbols = 1.0f;

}  // namespace platform
