#pragma once
#include <memory>
#include <optional>
#include <string>

namespace wl {

class EnemyManager;

/// Which lane the opponent sends to, and when. `EnemyManager` keeps everything else of its side
/// (the slot that fills, the sizes, the life, the lane ends) and asks its policy every frame.
class OpponentPolicy {
public:
    virtual ~OpponentPolicy() = default;
    /// Every frame before the slot fills: watch the player and the field, aim and send.
    virtual void Decide(EnemyManager& enemy) = 0;
    /// The frame the slot's sheep became ready.
    virtual void OnReady(EnemyManager& enemy) = 0;
    /// An opponent presented as a person playing online: its slot fills from the moment the scene
    /// opens, by the player's own rule, and only the policy decides when a sheep goes. The classic
    /// one fills during play only and its opening routine may send.
    virtual bool FillsLikeThePlayer() const { return false; }
};

/// The policies by name, as the settings file, the stored choice and the remote value spell them.
enum class OpponentKind { Mirror, Clever, Ghost };

/// "mirror", "clever" or "ghost"; none for any other text.
std::optional<OpponentKind> OpponentKindOfName(const std::string& name);
const char* OpponentKindName(OpponentKind kind);

/// The policy a match plays with: the settings file's "opponent" wins, then the player's stored
/// choice, then the remote value; a missing or unknown text passes to the next, mirror at the end.
OpponentKind ChooseOpponentKind(const std::string& settingsFile, const std::string& stored, const std::string& remote);

}  // namespace wl
