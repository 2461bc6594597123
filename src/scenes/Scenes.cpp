#include "scenes/Scenes.h"

#include "battle/GameGlobals.h"
#include "frontend/FrontendGlobals.h"

#include "scenes/BootScene.h"
#include "scenes/HomeScene.h"
#include "scenes/MainScene.h"
#include "scenes/MatchTemplates.h"
#include "scenes/ServiceObjects.h"
#include "scenes/SheepTemplates.h"
#include "scenes/sample/SampleScene.h"

namespace wl {

namespace {
// Any scene can be the first of a run (--scene), so each carries the Initiator of the objects that
// live for the whole process; only the first one creates them.
SceneBuilder WithServiceObjects(void (*build)()) {
    return [build] {
        AddServiceInitiator(nullptr);
        build();
    };
}
}  // namespace

void RegisterScenes(Engine& engine) {
    RegisterGameGlobals();
    RegisterFrontendGlobals();
    RegisterServiceObjects(engine);
    engine.RegisterScene("boot", WithServiceObjects(BuildBootScene));
    engine.RegisterScene(kHomeSceneName, WithServiceObjects(BuildHomeScene));
    engine.RegisterScene(kMainSceneName, WithServiceObjects(BuildMainScene));
    // Kept under its own name so the driver's tests find it whatever "boot" becomes.
    engine.RegisterScene(kSampleSceneName, BuildSampleScene);
    RegisterSheepTemplates(engine);
    RegisterMatchTemplates(engine);
}

}  // namespace wl
