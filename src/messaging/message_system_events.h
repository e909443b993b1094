// The names of the bus's events: a group name, a dot and the event's name. Only "Game.NextLevel",
// "Game.Replay" and "Game.ChangeGameStatus" are posted; the rest are declared for the kit's users.
#pragma once

namespace ballorder {

struct MessageSystemEvents {
    struct Game {
        Game() = delete;
        static constexpr const char* NextLevel = "Game.NextLevel";
        static constexpr const char* Replay = "Game.Replay";
        // The envelope's parameter holds the new GameStatus.
        static constexpr const char* ChangeGameStatus = "Game.ChangeGameStatus";
        static constexpr const char* MakeCameraFollowObj = "Game.MakeCameraFollowObj";
        static constexpr const char* SetFieldOfViewOffset = "Game.SetFieldOfViewOffset";
    };
    struct UI {
        UI() = delete;
        static constexpr const char* AddDialog = "UI.AddDialog";
        static constexpr const char* RemoveDialog = "UI.RemoveDialog";
        static constexpr const char* OnFirstTouchDown = "UI.OnFirstTouchDown";
    };
    MessageSystemEvents() = delete;
};

}  // namespace ballorder
