#pragma once

namespace wl {

class Engine;
class GameObject;

/// Registers the template "AdObj": the objects that live from start-up to the end of the process
/// (remote settings, ad orchestration and its adapters, push messages, the banner background and
/// the prompt popups).
void RegisterServiceObjects(Engine& engine);

/// Adds an Initiator for "AdObj" to `parent`; every scene that can be the first one carries it.
void AddServiceInitiator(GameObject* parent);

}  // namespace wl
