#include "platform/render/render_shaders.h"

#include <string>

namespace platform {


const char* const LitVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

namespace {

// The key light, hemispheric ambient, a Blinn-Phong highlight and a rim in the highlight colour,
// shared by the meshes lit per pixel and the exact spheres. n and v are unit length, v towards
// the camera.
const char* const ShadeFunction = R"(
uniform vec3 uLightDirection;   // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
vec4 Shade(vec3 n, vec3 v, vec4 color, vec3 highlight, float shininess, float fresnel) {
    vec3 l = -uLightDirection;
    float nl = dot(n, l);
    // Wrapped a little past the terminator, so the shaded side still shows its curve.
    float diffuse = max(nl * 0.85 + 0.15, 0.0);
    vec3 h = normalize(l + v);
    float specular = nl > 0.0 ? pow(max(dot(n, h), 0.0), shininess) : 0.0;
    float sky = 0.5 + 0.5 * n.y;
    vec3 ambient = uAmbientColor * mix(0.45, 1.0, sky);
    float facing = 1.0 - max(dot(n, v), 0.0);
    float rim = facing * facing * facing;
    vec3 lit = color.rgb * (ambient + diffuse * uLightColor) + specular * uLightColor * 0.55
             + rim * highlight * (0.3 + 0.6 * fresnel);
    // Glass gains opacity, and light, at grazing angles.
    float alpha = mix(color.a, 1.0, min(rim * fresnel + specular * fresnel, 1.0));
    return vec4(min(lit, vec3(1.0)), alpha);
}
)";

}  // namespace

const std::string LitFragmentShader = std::string(R"(#version 300 es
precision highp float;
)") + ShadeFunction + R"(
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec4 uHighlightColor;
uniform float uShininess;
uniform float uFresnel;
uniform vec3 uCameraPosition;
uniform float uSmoothEdges;  // 1: see-through surfaces fade out over their outline's last pixel
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    if (dot(n, v) < 0.0) n = -n;  // two-sided: quads and tube insides
    fragColor = Shade(n, v, uColor, uHighlightColor.rgb, uShininess, uFresnel);
    // Glass brightens towards its outline, so a hard outline would flicker in dashes.
    float facing = dot(n, v);
    fragColor.a *= mix(1.0, clamp(facing / max(fwidth(facing), 1e-4), 0.0, 1.0), uSmoothEdges);
}
)";

// Each sphere is one flat octagon facing the camera, just large enough for the sphere's outline
// under perspective; its pixels cast a ray at the true sphere. Eight vertices a sphere instead of
// a mesh of hundreds: on a software rasteriser the vertices, not the pixels, were most of a
// ball's cost.
const char* const SphereVertexShader = R"(#version 300 es
layout(location = 0) in vec4 aSphere;  // centre, radius
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aHighlight;
layout(location = 3) in vec2 aMaterial;  // shininess, fresnel
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraUp;
uniform float uPixelAtUnitDepth;  // a pixel's height in world units, one unit in front of the camera
out vec3 vRay;  // from the camera through this point of the quad
flat out vec4 vSphere;
flat out vec4 vColor;
flat out vec3 vHighlight;
flat out vec2 vMaterial;
void main() {
    vec3 toCentre = aSphere.xyz - uCameraPosition;
    float distance = length(toCentre);
    vec3 forward = toCentre / distance;
    vec3 right = normalize(cross(uCameraUp, forward));
    vec3 up = cross(forward, right);
    float radius = aSphere.w;
    // The outline's radius in the plane through the centre.
    float outline = radius * distance * inversesqrt(max(distance * distance - radius * radius, 1e-6));
    float pixel = uPixelAtUnitDepth * distance;
    // An octagon round the outline (a fan of eight corners) shades a twentieth more pixels than
    // the sphere covers, and a pixel more for the edge; a square would shade half as many again.
    float angle = (float(gl_VertexID) + 0.5) * 0.785398163;
    vec2 corner = vec2(cos(angle), sin(angle)) * 1.0823922 * (outline + 1.5 * pixel);
    vec3 world = aSphere.xyz + right * corner.x + up * corner.y;
    vRay = world - uCameraPosition;
    vSphere = aSphere;
    vColor = aColor;
    vHighlight = aHighlight;
    vMaterial = aMaterial;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const std::string SphereFragmentShader = std::string(R"(#version 300 es
precision highp float;
)") + ShadeFunction + R"(
in vec3 vRay;
flat in vec4 vSphere;
flat in vec4 vColor;
flat in vec3 vHighlight;
flat in vec2 vMaterial;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
// 0: the pixels at least half covered, opaque; 1: every pixel it touches, its coverage as alpha,
// blended over what was drawn behind.
uniform int uPass;
out vec4 fragColor;
void main() {
    vec3 ray = normalize(vRay);
    vec3 fromCentre = uCameraPosition - vSphere.xyz;
    float along = dot(fromCentre, ray);
    float radius = vSphere.w;
    // How far inside the outline the ray passes, in pixels.
    float apart = sqrt(max(dot(fromCentre, fromCentre) - along * along, 0.0));
    float inside = radius - apart;
    float coverage = clamp(inside / max(fwidth(inside), 1e-6) + 0.5, 0.0, 1.0);
    if (uPass == 0 ? coverage < 0.5 : coverage <= 0.004) discard;
    float t = -along - sqrt(max(radius * radius - apart * apart, 0.0));
    vec3 hit = uCameraPosition + ray * t;
    vec4 clip = uViewProjection * vec4(hit, 1.0);
    gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
    vec3 n = normalize(hit - vSphere.xyz);
    fragColor = Shade(n, -ray, vColor, vHighlight, max(vMaterial.x, 1.0), vMaterial.y);
    fragColor.a = uPass == 1 ? coverage : 1.0;
}
)";

// Instanced: every dull mesh of a kind in one call.
const char* const MatteVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;  // an instance each, as are the rest
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
uniform vec3 uCameraPosition;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(transpose(inverse(mat3(aModel))) * aNormal);
    if (dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = uAmbientColor * mix(0.45, 1.0, 0.5 + 0.5 * n.y);
    vColor = vec4(min(aColor.rgb * (ambient + diffuse * uLightColor), vec3(1.0)), aColor.a);
    gl_Position = uViewProjection * world;
}
)";

const char* const MatteFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }

)";

// The silhouette edges of a box, where a face towards the camera meets one turned away, as strips
// a pixel and a half wide just outside the face: they fade out from the edge in the face's own
// colour over what is behind, so the edge blends instead of stepping. Strips of other edges
// collapse outside the view. Lit as the matte program lights the face.
const char* const BoxEdgeVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;  // this end of the edge
layout(location = 1) in vec3 aOtherEnd;
layout(location = 2) in vec3 aFaceA;     // the outward normals of the two faces that meet there
layout(location = 3) in vec3 aFaceB;
layout(location = 4) in float aOutward;  // 0 on the edge, 1 at the strip's outer side
layout(location = 5) in mat4 aModel;     // a box each, as is its colour
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
uniform vec3 uCameraPosition;
uniform vec2 uViewportSize;
out vec4 vColor;
out float vOutside;  // pixels out from the edge
mat3 normalMatrix;
bool Faces(vec3 side) {
    vec3 onIt = (aModel * vec4(side * 0.5, 1.0)).xyz;
    return dot(normalMatrix * side, uCameraPosition - onIt) > 0.0;
}
vec2 OnScreen(vec4 clip) { return clip.xy / clip.w * 0.5 * uViewportSize; }
void main() {
    normalMatrix = transpose(inverse(mat3(aModel)));
    bool a = Faces(aFaceA), b = Faces(aFaceB);
    mat4 toClip = uViewProjection * aModel;
    vec4 p = toClip * vec4(aPosition, 1.0), q = toClip * vec4(aOtherEnd, 1.0);
    vColor = vec4(0.0);
    vOutside = 2.0;
    if (a == b || p.w <= 0.0 || q.w <= 0.0) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    vec3 front = a ? aFaceA : aFaceB;
    vec3 n = normalize(normalMatrix * front);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = uAmbientColor * mix(0.45, 1.0, 0.5 + 0.5 * n.y);
    vColor = vec4(min(aColor.rgb * (ambient + diffuse * uLightColor), vec3(1.0)), aColor.a);
    vec2 from = OnScreen(p), along = normalize(OnScreen(q) - from);
    vec2 across = vec2(-along.y, along.x);
    if (dot(OnScreen(toClip * vec4(front * 0.5, 1.0)) - from, across) > 0.0) across = -across;
    vOutside = 1.5 * aOutward;
    p.xy += across * vOutside * 2.0 / uViewportSize * p.w;
    gl_Position = p;
}
)";

const char* const BoxEdgeFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in float vOutside;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - vOutside, 0.0, 1.0));
    if (fragColor.a <= 0.004) discard;
}
)";

// One triangle over the frame at the far plane, its colour blended from bottom to top. No discard
// and no depth written, so the depth test skips every pixel a mesh already covers.
const char* const BackgroundVertexShader = R"(#version 300 es
uniform vec4 uBottomColor;
uniform vec4 uTopColor;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vColor = mix(uBottomColor, uTopColor, corner.y * 0.5 + 0.5);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const BatchVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
layout(location = 4) in float aRadius;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vParams;
flat out float vRadius;
void main() {
    vUv = aUv;
    vRadius = aRadius;
    vColor = aColor;
    vParams = aParams;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Rectangles are signed distances in the quad's own units (half size in Params.zw), glyphs and
// symbols are read from the distance atlas; both are anti-aliased over one screen pixel, so they
// stay smooth at every scale.
const char* const BatchFragmentShader = R"(#version 300 es
precision highp float;
precision mediump sampler2DArray;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vParams;
flat in float vRadius;
uniform sampler2DArray uAtlas;
uniform float uAtlasEdge;
out vec4 fragColor;

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    float mode = vParams.x;
    float alpha = 1.0;
    if (mode > 2.5) {
        float r = length((vUv - 0.5) * 2.0);
        alpha = 1.0 - smoothstep(vRadius, 1.0, r);
    } else if (mode > 1.5) {
        vec2 halfSize = abs(vParams.zw);
        vec2 p = (vUv - 0.5) * 2.0 * halfSize;
        float d = RoundedBox(p, halfSize, clamp(vRadius, 0.0, min(halfSize.x, halfSize.y)));
        float w = max(fwidth(d), 1e-5);
        alpha = clamp(0.5 - d / w, 0.0, 1.0);
    } else if (mode > 0.5) {
        float d = texture(uAtlas, vec3(vUv, vParams.y)).r;
        float w = max(fwidth(d) * 0.7, 1e-4);
        alpha = smoothstep(uAtlasEdge - w, uAtlasEdge + w, d);
    }
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
    if (fragColor.a <= 0.002) discard;
}
)";

// The batch program's soft discs alone (the shadows) and its solid quads alone (the confetti):
// each is drawn in a call of its own, and a software rasteriser would otherwise pay for every
// mode at every pixel.
const char* const SoftDiscFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in float vRadius;
out vec4 fragColor;
void main() {
    float r = length((vUv - 0.5) * 2.0);
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(vRadius, 1.0, r)));
    if (fragColor.a <= 0.002) discard;
}
)";

const char* const SolidFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace platform
