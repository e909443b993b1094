#include "platform/render/render_shaders.h"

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

const char* const LitFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec4 uHighlightColor;
uniform float uShininess;
uniform float uFresnel;         // glass: how much opacity and light the grazing angles gain
uniform vec3 uLightDirection;   // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    if (dot(n, v) < 0.0) n = -n;  // two-sided: quads and tube insides
    vec3 l = -uLightDirection;
    float nl = dot(n, l);
    // Wrapped a little past the terminator, so the shaded side still shows its curve.
    float diffuse = max(nl * 0.85 + 0.15, 0.0);
    vec3 h = normalize(l + v);
    float specular = nl > 0.0 ? pow(max(dot(n, h), 0.0), uShininess) : 0.0;
    float sky = 0.5 + 0.5 * n.y;
    vec3 ambient = uAmbientColor * mix(0.45, 1.0, sky);
    float facing = 1.0 - max(dot(n, v), 0.0);
    float rim = facing * facing * facing;
    vec3 base = uColor.rgb;
    vec3 lit = base * (ambient + diffuse * uLightColor) + specular * uLightColor * 0.55
             + rim * uHighlightColor.rgb * (0.3 + 0.6 * uFresnel);
    float alpha = mix(uColor.a, 1.0, min(rim * uFresnel + specular * uFresnel, 1.0));
    fragColor = vec4(min(lit, vec3(1.0)), alpha);
}
)";

const char* const MatteVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
uniform vec3 uCameraPosition;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    if (dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = uAmbientColor * mix(0.45, 1.0, 0.5 + 0.5 * n.y);
    vColor = vec4(min(uColor.rgb * (ambient + diffuse * uLightColor), vec3(1.0)), uColor.a);
    gl_Position = uViewProjection * world;
}
)";

const char* const MatteFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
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

// Shapes are signed distances in the quad's own units (half size in Params.zw), anti-aliased over
// one screen pixel, so they stay smooth at every scale.
const char* const BatchFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vParams;
flat in float vRadius;
uniform sampler2D uFont;
uniform float uFontEdge;
out vec4 fragColor;

float Segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float t = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * t);
}
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
float Triangle(vec2 p, float r) {
    const float k = 1.7320508;
    p.x = abs(p.x) - r;
    p.y = p.y + r / k;
    if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
    p.x -= clamp(p.x, -2.0 * r, 0.0);
    return -length(p) * sign(p.y);
}
float Star(vec2 p, float r, float inner) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Shape(int shape, vec2 p, vec2 halfSize) {
    float s = min(halfSize.x, halfSize.y);
    if (shape == 1) return length(p) - s;
    if (shape == 2) return RoundedBox(p, halfSize, clamp(vRadius, 0.0, s));
    if (shape == 3) {
        vec2 q = p / s;
        float d = min(Segment(q, vec2(-0.62, 0.02), vec2(-0.2, -0.42)), Segment(q, vec2(-0.2, -0.42), vec2(0.64, 0.5)));
        return (d - 0.16) * s;
    }
    if (shape == 4) {
        vec2 q = p / s;
        float d = min(Segment(q, vec2(-0.55, -0.55), vec2(0.55, 0.55)), Segment(q, vec2(-0.55, 0.55), vec2(0.55, -0.55)));
        return (d - 0.15) * s;
    }
    if (shape == 5) return Triangle(p + vec2(0.0, 0.18 * s), 0.82 * s);
    if (shape == 6) return (abs(p.x) + abs(p.y) - 0.92 * s) * 0.7071;
    if (shape == 7) return Star(p + vec2(0.0, 0.06 * s), 0.95 * s, 0.42);
    if (shape == 8) return abs(length(p) - 0.72 * s) - 0.14 * s;
    if (shape == 9) {
        vec2 q = p / s;
        float d = min(Segment(q, vec2(-0.68, 0.0), vec2(0.68, 0.0)), Segment(q, vec2(0.0, -0.68), vec2(0.0, 0.68)));
        return (d - 0.2) * s;
    }
    return RoundedBox(p, halfSize, 0.0);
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
        float d = Shape(int(vParams.y + 0.5), p, halfSize);
        float w = max(fwidth(d), 1e-5);
        alpha = clamp(0.5 - d / w, 0.0, 1.0);
    } else if (mode > 0.5) {
        float d = texture(uFont, vUv).r;
        float w = max(fwidth(d) * 0.7, 1e-4);
        alpha = smoothstep(uFontEdge - w, uFontEdge + w, d);
    }
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
    if (fragColor.a <= 0.002) discard;
}
)";

}  // namespace platform
