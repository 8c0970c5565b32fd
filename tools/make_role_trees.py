#!/usr/bin/env python3
"""Writes the behaviour trees of the special roles into assets/trees/: the bomb carrier, the
kidnapper and his hostage, the healing drone, the gun turret and the zombies (melee, shield, bomb,
venom thrower and the zombie king). The soldiers' and civilians' trees are written by hand.

usage: tools/make_role_trees.py [ASSETS_DIR]
"""

import json
import os
import sys

from tree_nodes import force, inv, sel, seq, task

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

def state(number, *children, name):
    return seq(task("IsAiState", m_status=number), *children, name=name)


def go(number):
    return task("SetAiState", m_status=number)


def once(*children):
    """Runs the children on the state's first tick: the state change cleared m_aiTime."""
    return force(seq(task("IsAiTimeZero"), *children))


def fade(anim, seconds=0.1):
    return task("CrossFadeAnimByName", m_AnimName=anim, m_TransitionTime=seconds)


SOLDIER_VARS = {
    "m_aiState": "int", "m_lastAiState": "int", "m_hit": "int", "m_aiTime": "float", "m_aniTime": "float",
    "m_cdTime": "float", "m_aiRandom": "float", "m_currentBulletCount": "int", "m_stand": "int",
    "m_r_aim": "float", "m_aimTarget": "object", "m_rpg_target": "point", "m_nextTarget": "point",
    "m_lastTarget": "point", "m_allTarget": "pointList", "m_allTargetDic": "blindageMap",
    "m_firstArrive": "bool", "m_alert": "bool",
}
CLAIMED = {"m_allNextTarget": "pointList"}


def soldier_fight(mobile=True):
    """Aim, fire in bursts, reload: the rifleman's states 1, 11 and 12 (and moving on, state 2)."""
    burst_over = [seq(force(task("SetCdTimeBegin")), go(1), name="aim again")]
    if mobile:
        burst_over.insert(0, seq(task("SetAiRandom"), task("IsAiRandom", m_aiRandom="shot_move"),
                                 inv(task("IsLastPoint")), task("AcMoveToNext"), task("AcMove"), go(2),
                                 name="move on"))
    return [
        state(2, task("IsAiArrived"), go(1), name="walking"),
        state(1, once(task("AcPlayAim", fire=False),
                      task("SetAiTimeBegin", m_lowtime="aim_lowerlimit", m_uppertime="aim_upperlimit")),
              task("AcAimOther"), task("IsCdTimeOver"), task("IsAiTimeOver"), go(11), name="aim"),
        state(11, once(task("AcPlayAim", fire=True),
                       task("SetAiTimeBegin", m_lowtime="shot_lowerlimit", m_uppertime="shot_upperlimit")),
              task("AcAimOther"),
              force(seq(force(task("SetAttackTimeBegin")), task("IsAniTimeOver"), task("AcAttackOther"),
                        task("SetAttackTimeBegin"))),
              sel(seq(task("IsAiClipEmpty"), go(12), name="clip empty"),
                  seq(task("IsAiTimeOver"), sel(*burst_over), name="burst over")),
              name="fire"),
        state(12, once(task("AcChangeBullet"), task("SetAiTimeBegin", m_aiTime=2.0)), task("AcAimOther"),
              task("IsAiTimeOver"), task("AcChangeOver"), go(1), name="reload"),
    ]


def take_cover():
    return state(0, task("SetAiAllTarget"), task("AcMove"), go(2), name="take cover")


def tree(description, variables, main, globals_=None):
    out = {"description": description, "variables": variables}
    if globals_:
        out["globals"] = globals_
    out["states"] = {"main": main}
    return out


# ---------------------------------------------------------------------------------------------
# The roles
# ---------------------------------------------------------------------------------------------


def bust_ai():
    """The bomb carrier: takes his cover, plants his bomb there and defends it with his rifle."""
    return tree("Bomb carrier: walks to his cover, plants a timed bomb and fights beside it until it blows or he dies.",
                SOLDIER_VARS,
                seq(task("IsAiLoaded"), sel(
                    take_cover(),
                    state(2, task("IsAiArrived"), task("AcStop"), task("PlantBomb"), go(1), name="plant"),
                    *soldier_fight(mobile=False)[1:])),
                CLAIMED)


def kidnap_ai():
    """The kidnapper: walks up behind his hostage, then counts down to the kill while he shoots at
    the player; with no hostage he fights like a rifleman."""
    variables = dict(SOLDIER_VARS, SurrenderGo="object")
    take = state(0, task("kidnapInit"), task("KidnapPeople"), task("MoveToPointByType", m_moveType=1), go(3),
                 name="go for the hostage")
    alone = seq(task("IsAiState", m_status=0), inv(task("kidnapInit")), task("SetAiAllTarget"), task("AcMove"),
                go(2), name="no hostage")
    hold = state(3, task("IsArriveDestination"), task("AcStop"), task("DelayKill"), task("AcAimOther"), go(1),
                 name="threaten")
    return tree("Kidnapper: walks up behind his hostage and holds it under a count-down while he fires at the "
                "player; the hostage dies when it runs out, and goes free when he falls.",
                variables, seq(task("IsAiLoaded"), sel(take, alone, hold, *soldier_fight(mobile=False))), CLAIMED)


def surrender_people_ai():
    """The hostage: walks in to the end of its route, 1 taken and 2 threatened (both set by the
    kidnapper), 3 freed (his death): it runs back along its route."""
    variables = {"m_aiState": "int", "m_aiTime": "float", "m_aniTime": "float", "m_aiRandom": "float",
                 "m_nextTarget": "point", "m_lastTarget": "point", "m_allTarget": "pointList",
                 "NextPointDir": {"type": "int", "default": 1}, "KidnapGO": "object"}
    return tree("Hostage: walks in, stands with raised hands while taken, cowers while threatened, and runs back "
                "the way it came when its kidnapper falls.",
                variables,
                seq(task("IsAiLoaded"), sel(
                    state(0, task("SurrenderInit"), task("PointInit"), task("SetNextPointByType", m_nextPointType=7),
                          task("AcMove"), go(20), name="walk in"),
                    state(20, task("IsArriveDestination"), task("AcStop"), task("AcPlayIdle"), go(25), name="walking"),
                    state(1, task("AcStop"), fade("Base Layer.Surrender", 0.2), go(21), name="taken"),
                    state(2, task("AcStop"), fade("Base Layer.Cower", 0.2), go(22), name="threatened"),
                    state(3, task("SetNextPointByType", m_nextPointType=6), task("AcMove"), go(23), name="freed"),
                    state(23, task("IsArriveDestination"), task("AcStop"), task("AcPlayIdle"), go(24),
                          name="safe"))))


def uav_cure_ai():
    """The healing drone: flies from point to point and heals the hurt enemies below it."""
    variables = {"m_aiState": "int", "m_aiTime": "float", "m_aniTime": "float", "m_aiRandom": "float",
                 "m_currentBulletCount": "int", "m_nextTarget": "point", "m_allTarget": "pointList"}
    return tree("Healing drone: flies in over the enemy covers and, at each stop, heals the hurt enemies around.",
                variables,
                sel(state(0, task("FlyPointInit", m_back_distance=1.5), task("SetFlyNextPoint"),
                          task("FlyMoveToPoint"), go(2), name="fly in"),
                    seq(task("IsAiLoaded"), sel(
                        state(2, task("IsFlyAiArrived"), go(1), name="flying"),
                        state(1, once(task("SetAiTimeBegin", m_aiTime=2.5)), task("IsAiTimeOver"),
                              force(task("AcCureEnemys", m_radius=12)), task("SetFlyNextPoint"),
                              task("FlyMoveToPoint"), go(2), name="heal")))))


def cannon_ai():
    """A turret: an enemy's first takes its place behind its cover, facing the player; then it scans,
    and while a target is in its fan aims and fires bursts with a cool-down."""
    variables = dict(SOLDIER_VARS)
    set_up = state(0, sel(
        seq(task("IsAiLoaded"), task("SetAiAllTarget"), task("MoveToPointByType", m_moveType=0),
            task("FixRotation"), name="an enemy's turret at its cover"),
        # A scene turret of the player's has no enemy row to place it.
        inv(task("IsHaveItemId"))), go(1), name="set up")
    return tree("Gun turret: an enemy's stands behind its cover; it scans for the nearest target and, while one "
                "is in its fan, turns on it and fires a burst of the item's shot_time, then cools down for its "
                "shot_gap.",
                variables,
                seq(task("IsCheckedTarget"), task("AICannonInit"), sel(
                    set_up,
                    state(1, task("AcScan"), go(11), name="scan"),
                    state(11, once(task("SetCannonAiTimeBegin", m_lowtime="shot_time", m_uppertime="shot_time")),
                          force(seq(task("AcScan"), task("AcCannonAim"), force(task("SetCannonAttackTimeBegin")),
                                    task("IsAniTimeOver"), task("AcCannonFire"), task("SetCannonAttackTimeBegin"))),
                          task("IsAiTimeOver"), force(task("SetCannonCdTimeBegin")), go(12), name="burst"),
                    state(12, task("IsCdTimeOver"), go(1), name="cool down"))),
                CLAIMED)


ZOMBIE_VARS = {
    "m_aiState": "int", "m_lastAiState": "int", "m_hit": "int", "m_aiTime": "float", "m_aniTime": "float",
    "m_cdTime": "float", "m_aiRandom": "float", "m_aimTarget": "object", "m_r_aim": "float", "m_nextTarget": "point",
    "m_blindCount": "int", "m_allBlindageTarget": "pointList", "m_nextTargetIndex": "int", "m_attactId": "int",
    "m_rpg_target": "point", "m_lskillIds": "textList", "m_skillCdTime": "textFloatMap", "m_curSkillId": "text",
}


def approach(speed_anim="Base Layer.Run"):
    """States 0 and 2: points around the player's cover, run there, follow the player to the next."""
    return [
        state(0, task("SetAiBlindageAllTarget", m_blindCount=6, m_distance=3.0), task("SetNextTargetIndex"),
              task("SetMoveNextTarget"), fade(speed_anim), task("ZombieAcMove"), go(2), name="close in"),
        state(2, sel(seq(inv(task("IsCanAttack")), go(0), name="player moved"),
                     seq(task("IsArriveDestination"), task("AcStop"), go(1), name="in reach")),
              name="running"),
    ]


def melee(hit_delay=0.5, gap=1.4):
    """State 1: one of the two attacks every `gap` seconds, the blow landing `hit_delay` into the
    swing (the screen flashing on the attack's side); the player moving on sends it after him."""
    return state(1, sel(
        seq(inv(task("IsCanAttack")), go(0), name="player moved"),
        seq(once(task("SetAttactIndex"),
                 sel(seq(task("IsAttactIndex", m_index=1), fade("Base Layer.attack01")), fade("Base Layer.attack02")),
                 task("SetAniTimeBegin", m_aniTime=hit_delay), task("SetAiTimeBegin", m_aiTime=gap)),
            task("AcAimOther"),
            # The blow lands once: the far deadline after it keeps the over-test from passing again.
            force(seq(task("IsAniTimeOver"), task("AcHandAttack"), task("SetAniTimeBegin", m_aniTime=1000.0))),
            task("IsAiTimeOver"), go(1), name="strike")), name="attack")


def zombie_tree(description):
    return tree(description, ZOMBIE_VARS, seq(task("IsAiLoaded"), sel(*approach(), melee())))


def zombie_shield_ai():
    """The shield zombie walks in behind its shield (the prefab's front plate) and strikes."""
    return tree("Shield zombie: walks in slowly behind the shield plate it carries in front, which stops bullets "
                "from the front, then strikes like the others.",
                ZOMBIE_VARS, seq(task("IsAiLoaded"), sel(*approach("Base Layer.Walk"), melee(gap=1.8))))


def zombie_bomb_ai():
    """The bomb zombie runs in and blows up next to the player; brought to 0 it blows where it is."""
    return tree("Bomb zombie: runs at the player and blows up in reach; shot to 0 hit points it blows up where it "
                "stands (state 4, set by its death).",
                ZOMBIE_VARS,
                sel(state(4, task("AcZombieExplosion"), name="blow up"),
                    seq(task("IsAiLoaded"), sel(*approach(), state(1, task("AcAimOther"), go(4),
                                                                   name="in reach")))))


def zombie_throw_ai():
    """The thrower keeps its distance at a cover of its own and spits venom at the player."""
    variables = dict(ZOMBIE_VARS, m_allTarget="pointList", m_lastTarget="point", m_allTargetDic="blindageMap",
                     m_currentBulletCount="int", m_firstArrive="bool")
    return tree("Venom thrower: takes a far cover and spits venom at the player every few seconds; where the venom "
                "lands it burns and poisons.",
                variables,
                seq(task("IsAiLoaded"), sel(
                    take_cover(),
                    state(2, task("IsAiArrived"), task("AcStop"), go(1), name="walking"),
                    state(1, once(task("SetAiTimeBegin", m_lowtime="aim_lowerlimit", m_uppertime="aim_upperlimit")),
                          task("AcAimOther"), task("IsAiTimeOver"), fade("Base Layer.throw"), task("AcSprayVenom"),
                          go(1), name="spit"))),
                CLAIMED)


def zombie_boss_ai():
    """The zombie king: closes in and strikes, and whenever his skill is ready calls the poison storm
    down on the player. He starts in state 5, readying his skills."""
    variables = dict(ZOMBIE_VARS, m_aiState={"type": "int", "default": 5})
    return tree("Zombie king: readies his skills, closes in on the player's cover and strikes hard; whenever his "
                "storm skill is ready he calls it down on the player.",
                variables,
                seq(task("IsAiLoaded"), sel(
                    state(5, force(seq(task("SetSkillId", m_skillNum=3), task("SetAllSkillCdBegin", m_param="param_1"))),
                          go(0), name="ready skills"),
                    seq(task("SetCurSkillId"), task("AcPlayStormSkill"),
                        force(task("SetCurSkillCdBegin", m_param="param_1")), name="storm"),
                    *approach("Base Layer.Walk"), melee(hit_delay=0.7, gap=2.0))))


TREES = {
    "BustAi": bust_ai,
    "KidnapAi": kidnap_ai,
    "SurrenderPeopleAi": surrender_people_ai,
    "UavCureAi": uav_cure_ai,
    "CannonAi": cannon_ai,
    "N_zombie_nm1Ai": lambda: zombie_tree("Male zombie: runs to the player's cover and claws at the player, "
                                          "the screen flashing on the side of each blow."),
    "N_zombie_nf1Ai": lambda: zombie_tree("Female zombie: runs to the player's cover and claws at the player, "
                                          "the screen flashing on the side of each blow."),
    "N_zombie_sheildAi": zombie_shield_ai,
    "N_zombie_bombAi": zombie_bomb_ai,
    "N_zombie_throwAi": zombie_throw_ai,
    "N_zombie_boss1Ai": zombie_boss_ai,
}


def main(argv):
    assets = argv[1] if len(argv) > 1 else os.path.join(ROOT, "assets")
    for name, make in TREES.items():
        path = os.path.join(assets, "trees", name + ".json")
        with open(path, "w", encoding="utf-8") as out:
            json.dump(make(), out, ensure_ascii=False, indent=2)
            out.write("\n")
        print(path)


if __name__ == "__main__":
    main(sys.argv)
