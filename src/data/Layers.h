#pragma once
// The game's physics layers by name, their numbers from the project's layer table, and the
// masks the attacks and movement tests use.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/LayerTable.h"

namespace hl {

struct Layers {
    static constexpr std::string_view enemy = "Enemy";
    static constexpr std::string_view police = "Police";
    static constexpr std::string_view debris = "Debris";
    static constexpr std::string_view empty = "Empty";
    static constexpr std::string_view crate = "Crate";
    static constexpr std::string_view sand = "Sand";
    static constexpr std::string_view floor = "Floor";
    static constexpr std::string_view rpg = "RPG";
    static constexpr std::string_view people = "People";
    static constexpr std::string_view Cover = "PlayerCover";

    int Default = 0;
    int Enemy = 0;
    int Police = 0;
    int People = 0;
    int Debris = 0;
    int Empty = 0;
    int Crate = 0;
    int Sand = 0;
    int Floor = 0;
    int RPG = 0;
    int PlayerCover = 0;

    std::uint32_t BulletBlockers = 0;  // every layer but Debris
    std::uint32_t PlayerBlockers = 0;  // every layer but Debris, PlayerCover and Police
    std::uint32_t EnemyBlockers = 0;   // every layer but Debris, Enemy and Crate
    std::uint32_t Players = 0;         // Police and People only

    // Looks every layer up in the table; a name the table lacks throws LayerTableError.
    static Layers From(const LayerTable& table);
    // The project's layers, looked up on first use.
    static const Layers& Get();

    // Bit L for each layer L; numbers outside 0..31 add nothing.
    static constexpr std::uint32_t Mask(std::initializer_list<int> layers) {
        std::uint32_t m = 0;
        for (int l : layers) {
            if (l >= 0 && l < LayerTable::kLayerCount) m |= std::uint32_t{1} << l;
        }
        return m;
    }
};

}  // namespace hl
