// Camera: a perspective view from its object's world pose, looking along the object's +z with y
// up (left-handed). Screen points are pixels of Runtime::GetScreen(), origin bottom-left, y up; a
// screen point's z is the depth in world units in front of the camera (along its forward axis).
// The conversions are pure maths and work headless.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Scene;
class ComponentRegistry;

struct Ray {
    Vec3 Origin{0.0f};
    Vec3 Direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
public:
    // Scene fields.
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // The background at the top of the frame, blended down to backgroundColor at the bottom; with
    // an alpha of 0 (the default) the background is flat.
    Color backgroundTopColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool isMain = false;  // the main camera when several are active

    // The first active camera marked isMain, else the first active camera, else nullptr.
    static Camera* Main(Scene& scene);

    float Aspect() const;  // screen width / height
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // x, y in pixels; z the depth in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The point at depth screen.z on the ray through pixel (screen.x, screen.y).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Where a tap on the pixel points: from the camera's position through the pixel; Direction
    // is unit length. Touch input reports a point on it (ScreenToWorldPoint), the game casts
    // along RayThrough that point, and the built-in player and the tests cast along this.
    Ray ScreenPointToRay(Vec2 screen) const;
    // The same ray, through a world point under the pixel (zero Direction at the camera itself).
    Ray RayThrough(Vec3 world) const;

private:
    // The view-space point (x right, y up, z forward) at depth through the pixel.
    Vec3 ViewPointThrough(Vec2 screen, float depth) const;
};

void RegisterCamera(ComponentRegistry& registry);

}  // namespace platform
