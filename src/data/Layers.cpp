/*
 * Resolves layer names to numbers and derives the collision masks from them, once per shared
 * instance behind Get().
 */
#include "data/Layers.h"

#include "platform/ProcessState.h"

namespace hl {

namespace {
// A default Layers holds only zeros; this wrapper's initializer makes default construction do the
// lookups.
struct ProjectLayerNumbers {
    Layers layers = Layers::From(LayerTable::Project());
};
}  // namespace

Layers Layers::From(const LayerTable& table) {
    Layers l;
    l.Default = table.NameToLayer("Default");
    l.Enemy = table.NameToLayer(enemy);
    l.Police = table.NameToLayer(police);
    l.People = table.NameToLayer(people);
    l.Debris = table.NameToLayer(debris);
    l.Empty = table.NameToLayer(empty);
    l.Crate = table.NameToLayer(crate);
    l.Sand = table.NameToLayer(sand);
    l.Floor = table.NameToLayer(floor);
    l.RPG = table.NameToLayer(rpg);
    l.PlayerCover = table.NameToLayer(Cover);

    // Must follow the lookups, since Mask reads their numbers. With Debris at 8, this gives
    // 0xFFFFFEFF.
    l.BulletBlockers = ~Mask({l.Debris});
    l.PlayerBlockers = ~Mask({l.Debris, l.PlayerCover, l.Police});
    l.EnemyBlockers = ~Mask({l.Debris, l.Enemy, l.Crate});
    l.Players = Mask({l.Police, l.People});
    return l;
}

const Layers& Layers::Get() { return ProcessSingleton<ProjectLayerNumbers>::Instance().layers; }

}  // namespace hl
