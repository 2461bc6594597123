#include "scenes/BootScene.h"

#include "platform/core/Engine.h"
#include "scenes/HomeScene.h"

namespace wl {

void BuildBootScene() { SceneManager::LoadScene(kHomeSceneName); }

}  // namespace wl
