// Box2D runs in metres with y down like the screen, so only the scale is converted; its
// counterclockwise angles turn clockwise on a y-down screen, hence the sign on the way out.
#include "platform/physics.h"

#include <box2d/box2d.h>

#include <numbers>
#include <vector>

namespace pf {

// Keeps the Box2D world and the table that turns body numbers into its pointers. The world owns
// the bodies and frees them with itself.
struct PhysicsWorld::Impl {
    // A scale of zero or less falls back to 100, since metres() divides by it.
    explicit Impl(double ppm) : scale(ppm > 0 ? ppm : 100) {}

    b2Body* body(int i) const { return i >= 0 && i < static_cast<int>(bodies.size()) ? bodies[i] : nullptr; }
    // At 100 pixels per metre, 250 pixels become 2.5 metres.
    float metres(double pixels) const { return static_cast<float>(pixels / scale); }
    // A body's number is its place in the table. Entries are only appended, so a number stays
    // valid as long as the world does.
    int add(b2Body* b) {
        bodies.push_back(b);
        return static_cast<int>(bodies.size()) - 1;
    }

    double scale;
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> bodies;
};

PhysicsWorld::PhysicsWorld(double pixels_per_metre) : impl_(std::make_unique<Impl>(pixels_per_metre)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::set_gravity(double gx, double gy) { impl_->world.SetGravity(b2Vec2(impl_->metres(gx), impl_->metres(gy))); }

int PhysicsWorld::add_static_box(double x, double y, double hw, double hh) {
    // A b2BodyDef is static unless its type is set, as add_ball() does.
    b2BodyDef def;
    def.position.Set(impl_->metres(x), impl_->metres(y));
    b2Body* b = impl_->world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(impl_->metres(hw), impl_->metres(hh));
    // CreateFixture() copies the shape, so a local one is enough.
    b->CreateFixture(&box, 0.0f);
    return impl_->add(b);
}

int PhysicsWorld::add_ball(double x, double y, double radius, double density, double friction, double restitution) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(impl_->metres(x), impl_->metres(y));
    b2Body* b = impl_->world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = impl_->metres(radius);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = static_cast<float>(density);
    fixture.friction = static_cast<float>(friction);
    fixture.restitution = static_cast<float>(restitution);
    b->CreateFixture(&fixture);
    return impl_->add(b);
}

void PhysicsWorld::step(double seconds) {
    // Box2D is given 8 velocity and 3 position iterations. A zero or negative time leaves the
    // world as it was.
    if (seconds > 0) impl_->world.Step(static_cast<float>(seconds), 8, 3);
}

// An unknown body reads as 0, which looks the same as a body really at 0.
double PhysicsWorld::body_x(int body) const {
    const b2Body* b = impl_->body(body);
    return b ? b->GetPosition().x * impl_->scale : 0;
}

double PhysicsWorld::body_y(int body) const {
    const b2Body* b = impl_->body(body);
    return b ? b->GetPosition().y * impl_->scale : 0;
}

double PhysicsWorld::body_angle(int body) const {
    const b2Body* b = impl_->body(body);
    // A Box2D angle of pi / 2 comes out as -90 degrees.
    return b ? -b->GetAngle() * 180.0 / std::numbers::pi : 0;
}

void PhysicsWorld::set_velocity(int body, double vx, double vy) {
    // Unknown numbers are ignored, and Box2D itself ignores a velocity set on a static body.
    if (b2Body* b = impl_->body(body)) b->SetLinearVelocity(b2Vec2(impl_->metres(vx), impl_->metres(vy)));
}

int PhysicsWorld::body_count() const { return static_cast<int>(impl_->bodies.size()); }

}  // namespace pf
