// Bodies built from scene files: fields as the file gives them, bodies gone with their objects
// and with the scene they belong to, fixed steps in scaled game time, and exact replays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/physics_fixture.h"
#include "platform/physics/physics_layers.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// A temporary assets folder with a board, three balls and a tube, and an empty scene.
fs::path MakeAssets() {
    // The process id in the name keeps test processes that run side by side out of each other's
    // folders.
    fs::path root = fs::temp_directory_path() / ("physics_scene_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    // Each stream is a temporary, so it closes at its semicolon and the scene is complete on disk
    // before a runtime reads it. The board is 1 thick and centred at y = -0.5, which puts its top
    // face at y = 0; the heights and distances in the tests below count from there.
    std::ofstream(root / "scenes" / "Level.json") << R"({
      "objects": [
        {"name": "Board", "position": [0, -0.5, 0], "components": [
          {"type": "BoxCollider", "size": [20, 1, 20], "layer": "Board", "friction": 0.8}]},
        {"name": "Tube", "position": [5, 0, 0], "components": [
          {"type": "TubeCollider", "innerRadius": 0.55, "height": 3.5, "wallThickness": 0.1,
           "segments": 20, "layer": "Tube"}]},
        {"name": "Balls", "children": [
          {"name": "Red", "position": [-2, 3, 0], "components": [
            {"type": "Rigidbody", "mass": 2, "angularDrag": 0.5},
            {"type": "SphereCollider", "radius": 0.25, "layer": "Ball"}]},
          {"name": "Green", "position": [0, 3, 0], "components": [
            {"type": "Rigidbody", "isKinematic": true},
            {"type": "SphereCollider", "radius": 0.5, "layer": "Ball"}]},
          {"name": "Blue", "position": [2, 3, 0], "components": [
            {"type": "Rigidbody", "constraints": 10, "velocity": [3, 0, 0], "useGravity": false},
            {"type": "SphereCollider", "radius": 0.5, "layer": "Ball", "enabled": false}]}
        ]}
      ]
    })";
    std::ofstream(root / "scenes" / "Empty.json") << R"({"objects": []})";
    return root;
}

class SceneFiles : public PhysicsScene {
protected:
    // MakeAssets runs while the base's argument is being built, so the folder is there before the
    // runtime receives its path.
    SceneFiles() : PhysicsScene(RuntimeOptions{.AssetsFolder = MakeAssets().string()}) {}
    // The base's runtime outlives this destructor body, so its options can still name the folder
    // to remove.
    ~SceneFiles() override { fs::remove_all(runtime.Options().AssetsFolder); }

    // The result of the lookup is dereferenced unchecked, so the path must name an object in the
    // current scene.
    SceneObject& Find(const char* path) { return *GetScene().Find(path); }
};

TEST_F(SceneFiles, BodiesTakeTheirFieldsFromTheFile) {
    runtime.LoadSceneNow("Level");
    // Board, Tube, Red, Green and Blue make five: Blue counts although its collider is off, and
    // the Balls parent, which has no components, adds none.
    EXPECT_EQ(world->BodyCount(), 5u);
    Run(2.0f);
    // Red falls 2.75 from its start at y = 3, about 0.75 s under gravity, so two seconds leave it
    // time to settle on the board.
    EXPECT_NEAR(PositionOf(Find("/Balls/Red")).y, 0.25f, 0.02f);    // its radius
    EXPECT_EQ(PositionOf(Find("/Balls/Green")), Vec3(0.0f, 3.0f, 0.0f));  // kinematic
    // No gravity, frozen on x: it stays put despite its start velocity; its collider is off.
    EXPECT_EQ(PositionOf(Find("/Balls/Blue")), Vec3(2.0f, 3.0f, 0.0f));
    // The ray runs along z straight through Blue's centre, and no other ball lies on that line, so
    // a hit could only come from the disabled collider.
    EXPECT_FALSE(Physics::Raycast(runtime, Vec3(2.0f, 3.0f, -5.0f), VecForward, "Ball"));
    auto tube = Physics::Raycast(runtime, Vec3(5.0f, 10.0f, 0.0f), -VecUp, "Tube");
    ASSERT_TRUE(tube);
    EXPECT_EQ(tube->Object->GetName(), "Tube");
    auto board = Physics::Raycast(runtime, Vec3(-5.0f, 10.0f, 0.0f), -VecUp, "Board");
    ASSERT_TRUE(board);
    // At x = -5 the ray is clear of the tube and still over the board, which reaches from -10 to
    // 10.
    EXPECT_NEAR(board->Distance, 10.0f, 1e-3f);
}

TEST_F(SceneFiles, ReloadsLeaveOnlyTheNewScenesBodies) {
    for (int load = 0; load < 3; ++load) {
        runtime.LoadSceneNow("Level");
        // Bodies left over from the previous load would make this 10 on the second pass and 15 on
        // the third.
        EXPECT_EQ(world->BodyCount(), 5u);
        Run(0.5f);
    }
    // A deferred load at the end of a frame, as the game does it.
    runtime.LoadScene("Empty");
    // LoadScene only queues the change, so a frame has to run before the bodies can be counted.
    runtime.Frame(cFrame);
    EXPECT_EQ(world->BodyCount(), 0u);
    EXPECT_FALSE(Physics::Raycast(runtime, Vec3(0.0f, 10.0f, 0.0f), -VecUp, ""));
    // Stepping on after the switch shows that the emptied world still runs.
    Run(0.5f);
}

TEST_F(SceneFiles, DestroyedBallLeavesTheWorldAtTheEndOfTheFrame) {
    runtime.LoadSceneNow("Level");
    Run(2.0f);
    SceneObject& red = Find("/Balls/Red");
    // Makes sure the ray meets a ball before the destruction; otherwise reaching the board
    // afterwards would prove nothing.
    ASSERT_TRUE(Physics::Raycast(runtime, Vec3(-2.0f, 5.0f, 0.0f), -VecUp, "Ball"));
    GetScene().Destroy(red);
    // The object is freed in this frame, so the reference red must not be used after it.
    runtime.Frame(cFrame);
    EXPECT_EQ(world->BodyCount(), 4u);
    auto hit = Physics::Raycast(runtime, Vec3(-2.0f, 5.0f, 0.0f), -VecUp, "");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object->GetName(), "Board");
    // Destroying the parent takes the children's bodies too.
    GetScene().Destroy(Find("/Balls"));
    runtime.Frame(cFrame);
    // Green and Blue go with their parent, which takes the count from four to two: the board and
    // the tube.
    EXPECT_EQ(world->BodyCount(), 2u);
}

// Steps is one second times TimeScale divided by FixedStep: 1.5 at 1/60 gives 90, 1 at 0.02 gives
// 50, and a scale of 0 gives none.
struct StepCase {
    float TimeScale;
    float FixedStep;
    int64_t Steps;  // in one real second at 60 frames per second
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << "scale " << c.TimeScale << ", step " << c.FixedStep; }


class FixedSteps : public PhysicsScene, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedSteps, FollowScaledGameTime) {
    const StepCase& c = GetParam();
    runtime.GetTime().SetTimeScale(c.TimeScale);
    runtime.GetTime().SetFixedDeltaTime(c.FixedStep);
    SceneObject& ball = Ball("Ball", Vec3(0.0f, 100.0f, 0.0f));
    Run(1.0f);
    // The count runs from the world's creation, and it equals the steps of this run because no
    // frame came before it.
    EXPECT_EQ(world->StepCount(), c.Steps);
    // The ball fell for the game time those steps make.
    float t = float(c.Steps) * c.FixedStep;
    // Bullet updates the velocity before the position, so after time t the ball is lower than the
    // formula says by g * step * t / 2. That is 0.082 * t at 1/60 and 0.098 * t at 0.02, both
    // inside the 0.1 * t allowed; the constant covers rounding.
    EXPECT_NEAR(PositionOf(ball).y, 100.0f - 0.5f * 9.81f * t * t, 0.1f * t + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedSteps,
                         ::testing::Values(StepCase{1.0f, 1.0f / 60.0f, 60}, StepCase{1.5f, 1.0f / 60.0f, 90},
                                           StepCase{0.5f, 1.0f / 60.0f, 30}, StepCase{1.0f, 0.02f, 50},
                                           StepCase{0.0f, 1.0f / 60.0f, 0}));

// Twenty balls dropped in a heap onto the board and into the tube, in one runtime.
std::vector<Vec3> RunHeap() {
    // The runtime is local, so each call starts from a fresh world and nothing carries over from
    // one run to the next.
    Runtime runtime;
    runtime.AddModule(std::make_unique<PhysicsWorld>());
    runtime.GetTime().SetFixedDeltaTime(cFrame);
    SceneObject& board = runtime.GetScene().CreateObject("Board");
    board.GetTransform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
    auto floor = std::make_unique<BoxCollider>();
    floor->size = Vec3(6.0f, 1.0f, 6.0f);
    board.AddComponent(std::move(floor));
    runtime.GetScene().CreateObject("Tube").AddComponent(std::make_unique<TubeCollider>());
    std::vector<SceneObject*> balls;
    for (int i = 0; i < 20; ++i) {
        SceneObject& ball = runtime.GetScene().CreateObject("Ball");
        // The small offsets in x and z make the balls strike each other off centre, so that they
        // scatter instead of stacking on the axis.
        ball.GetTransform().SetPosition(Vec3(0.1f * float(i % 3), 3.0f + float(i), 0.05f * float(i % 5)));
        ball.AddComponent(std::make_unique<Rigidbody>());
        ball.AddComponent(std::make_unique<SphereCollider>());
        balls.push_back(&ball);
    }
    for (int frame = 0; frame < 300; ++frame) runtime.Frame(cFrame);
    std::vector<Vec3> positions;
    // The positions are copied out because the objects die with the runtime on return. The balls
    // share one name, hence the pointers kept from their creation.
    for (SceneObject* ball : balls) positions.push_back(ball->GetTransform().GetPosition());
    return positions;
}

TEST(PhysicsReplay, SameInputsGiveTheSamePoses) {
    std::vector<Vec3> first = RunHeap();
    std::vector<Vec3> second = RunHeap();
    ASSERT_EQ(first.size(), second.size());
    // The comparison is exact on purpose: a tolerance would hide a small divergence between the
    // runs.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "ball " << i;
    // The heap really spread: not every ball sits on the axis.
    float spread = 0.0f;
    for (const Vec3& p : first) spread = std::max(spread, std::abs(p.x) + std::abs(p.z));
    // The largest starting offset is 0.2 + 0.2 = 0.4, for ball 14, so the balls cannot pass this
    // without having moved sideways.
    EXPECT_GT(spread, 0.5f);
}

TEST(PhysicsWithoutWorld, ComponentsDoNothingAndSayItOnce) {
    std::vector<std::string> errors;
    // The sink holds a reference to errors, so it has to be replaced before that vector goes out
    // of scope.
    EngineLog::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    {
        // The inner block destroys the runtime while the sink is still set, so errors logged
        // during teardown are counted too.
        Runtime runtime;
        // With three balls, an error reported per component or per object would exceed the limit
        // of one.
        for (int i = 0; i < 3; ++i) {
            SceneObject& ball = runtime.GetScene().CreateObject("Ball");
            ball.GetTransform().SetPosition(Vec3(0.0f, 5.0f, 0.0f));
            Rigidbody& body = ball.AddComponent<Rigidbody>();
            ball.AddComponent<SphereCollider>();
            body.SetVelocity(Vec3(1.0f, 0.0f, 0.0f));
            EXPECT_EQ(body.Velocity(), Vec3(1.0f, 0.0f, 0.0f));
        }
        for (int frame = 0; frame < 10; ++frame) runtime.Frame(cFrame);
        // All three balls share this name and starting point, so it does not matter which one is
        // found. Neither gravity nor the velocity set above has moved it.
        EXPECT_EQ(runtime.GetScene().Find("Ball")->GetTransform().GetPosition(), Vec3(0.0f, 5.0f, 0.0f));
        EXPECT_FALSE(Physics::Raycast(runtime, Vec3(0.0f, 5.0f, -5.0f), VecForward, ""));
    }
    EngineLog::SetSink({});
    EXPECT_LE(errors.size(), 1u);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST(PhysicsLayers, AFileThatNamesItsLayersRefusesAColliderOnAnyOther) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("physics_layers_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    // Builds a scene with one sphere on the given layer; the raw string is split inside the quotes
    // so that the name lands between them.
    auto scene = [](const char* layer) {
        return std::string(R"({"physicsLayers": ["Default", "Ball", "Tube"], "objects": [{"name": "B", "components": [
            {"type": "SphereCollider", "layer": ")") + layer + R"("}]}]})";
    };
    std::ofstream(root / "scenes" / "Good.json") << scene("Tube");
    std::ofstream(root / "scenes" / "Typo.json") << scene("Tub");
    std::ofstream(root / "scenes" / "Twice.json") << R"({"physicsLayers": ["Ball", "Ball"], "objects": []})";
    Runtime runtime(RuntimeOptions{.AssetsFolder = root.string()});
    // Scene files name components by type, so the types are registered before the first load.
    // Components built in code, as in RunHeap, do not need this.
    RegisterPhysicsComponents(runtime.Registry());
    runtime.AddModule(std::make_unique<PhysicsWorld>());
    InstallPhysicsSections(runtime);

    runtime.LoadSceneNow("Good");
    EXPECT_EQ(runtime.GetScene().Find("/B")->GetComponent<SphereCollider>()->layer, "Tube");
    // A plain EXPECT_THROW would not show the message, which must name the file, the object with
    // its component and field, and the unknown layer.
    try {
        runtime.LoadSceneNow("Typo");
        // ADD_FAILURE does not end the test, so the remaining case and the clean-up still run.
        ADD_FAILURE() << "a misspelt layer was taken";
    } catch (const SceneError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("Typo.json"), std::string::npos) << message;
        EXPECT_NE(message.find("/B SphereCollider.layer"), std::string::npos) << message;
        EXPECT_NE(message.find("unknown layer \"Tub\""), std::string::npos) << message;
    }
    // The scene has no objects, so the repeated name in the layer list is enough by itself to
    // refuse the file.
    EXPECT_THROW(runtime.LoadSceneNow("Twice"), SceneError);
    fs::remove_all(root);
}

}  // namespace
}  // namespace platform::testing
