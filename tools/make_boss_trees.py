"""The three boss trees (assets/trees/KingShield.json, CowBoy.json, BossShooter.json), written by
make_boss_content.py.

Every boss fight reads the same way: an entrance (banner, the boss takes his place, the camera
shows him, the boss panel comes up), then a loop of gunfire between skills. Each skill warns
first (a marker, an effect or a wind-up) and leaves a moment after it to hit back. The boss's
state lives in m_aiState:
  shared   0 entrance, 1 aim (and pick a skill), 2 walking, 11 fire, 12 reload; cowboy and gunner:
           22 walking in, 23 shown at his cover
  king     20 charge, 21 close-up, 30 shield, 31 shield held, 32 slam, 40 axe, 41 axe in the air,
           50 jump warning, 51 landing, 52 standing in front, 53 jump back, 90 escaped
  cowboy   60 fire bomb, 61 after the throw, 70 rocket, 71 after the rocket
  gunner   4 storm, 41 storm sweeping, 5 relocation
Standard library only.
"""

import json
import os

from scene_json import dumps
from tree_nodes import force, inv, sel, seq
from tree_nodes import task as t


def goto(state):
    return t("SetAiState", m_status=state)


def state(number, name, *children):
    return seq(t("IsAiState", m_status=number), *children, name=name)


def on_enter(*children):
    """Runs once when the state is entered (its timer still at zero)."""
    return force(seq(t("IsAiTimeZero"), *children))


def wait(seconds):
    return t("SetAiTimeBegin", m_aiTime=seconds)


def arrived():
    """At the cover, or stopped short of it for good: a boss never stands waiting out the fight."""
    return sel(t("IsAiArrived"), t("IsAiTimeOver"))


SOLDIER_VARS = {
    "m_aiState": {"type": "int", "default": 0}, "m_lastAiState": "int", "m_hit": "int", "m_aiTime": "float",
    "m_aniTime": "float", "m_cdTime": "float", "m_aiRandom": "float", "m_currentBulletCount": "int",
    "m_stand": "int", "m_r_aim": "float", "m_aimTarget": "object", "m_rpg_target": "point",
    "m_nextTarget": "point", "m_lastTarget": "point", "m_allTarget": "pointList", "m_allTargetDic": "blindageMap",
    "m_firstArrive": "bool", "m_alert": "bool",
}
SKILL_VARS = {"m_curSkillId": "text", "m_lskillIds": "textList", "m_skillCdTime": "textFloatMap",
              "m_TimeCount": "float", "m_sheetTime": "float", "m_flyTim": "float", "m_target": "point",
              "m_sceneUI": "object"}
GLOBALS = {"m_allNextTarget": "pointList"}


# ------------------------------------------------------------------ the gunfire every boss shares

def aim_state(pick_skill):
    """Aims between bursts; a skill whose cool-down is over is taken up first."""
    return sel(
        # Only as an aim starts, so a skill never cuts a burst or an aim short.
        state(1, "skill", t("IsAiTimeZero"), t("SetCurSkillId"), *pick_skill),
        state(1, "aim",
              on_enter(t("AcPlayAim", fire=False), t("SetAiTimeBegin", m_lowtime="aim_lowerlimit",
                                                     m_uppertime="aim_upperlimit")),
              t("AcAimOther"), t("IsCdTimeOver"), t("IsAiTimeOver"), goto(11)),
    )


def fire_states(walk=None):
    move_on = []
    if walk:
        move_on = [seq(t("SetAiRandom"), t("IsAiRandom", m_aiRandom="shot_move"), inv(t("IsLastPoint")),
                       t("AcMoveToNext"), walk, goto(2), name="move on")]
    return [
        state(11, "fire",
              on_enter(t("AcPlayAim", fire=True), t("SetAiTimeBegin", m_lowtime="shot_lowerlimit",
                                                    m_uppertime="shot_upperlimit")),
              t("AcAimOther"),
              force(seq(force(t("SetAttackTimeBegin")), t("IsAniTimeOver"), t("AcAttackOther"),
                        t("SetAttackTimeBegin"))),
              sel(seq(t("IsAiClipEmpty"), goto(12), name="clip empty"),
                  seq(t("IsAiTimeOver"),
                      sel(*move_on, seq(force(t("SetCdTimeBegin")), goto(1), name="aim again")),
                      name="burst over"))),
        state(12, "reload",
              on_enter(t("AcChangeBullet"), wait(2.0)),
              t("AcAimOther"), t("IsAiTimeOver"), t("AcChangeOver"), goto(1)),
    ]


def tree(description, variables, states_main):
    return {"description": description, "variables": variables, "globals": GLOBALS,
            "states": {"main": seq(t("IsAiLoaded"), sel(*states_main))}}


# ------------------------------------------------------------------ the shield king

def king_tree():
    variables = dict(SOLDIER_VARS)
    variables.update(SKILL_VARS)
    variables.update({"m_inviccbleTime": "float", "m_axeTime": "float", "m_camRot": "rotation", "m_from": "point",
                      "m_to": "point", "m_guidspecial": "int",
                      "m_sharedRadius": {"type": "float", "default": 9.0},
                      "m_sharedDamage": {"type": "float", "default": 90.0}})
    states = [
        seq(t("IsGuidSpecialState", m_value=1), t("SetGuidSpecialState", m_value=2),
            t("PlayEffect", m_effectName="shield", m_destroy=3.0), t("SetShieldDown", m_delay=1.0), goto(90),
            name="escape"),
        state(90, "escaped", t("AcAimOther")),
        state(0, "entrance", t("ResetKingData"), t("KingInit"), t("SetBossInit", m_delay=2.5),
              t("SetSkillId", m_skillNum=3), t("SetAllSkillCdBegin", m_param="param_1"), t("SetAiAllTarget"),
              t("SetCamEnable", m_enable=False), goto(20)),
        state(20, "charge", t("MoveToTarget", m_speed=3.0, m_aspeed=4.0), t("SendFovToCam", m_fovTo=True),
              t("AcPlayMachiIdle"), goto(21)),
        state(21, "close-up", on_enter(wait(1.5)), t("IsAiTimeOver"), t("SendFovToCam", m_fovTo=False),
              t("SetCamEnable", m_enable=True), t("SetFightUi", m_bVisible=True), goto(1)),
        aim_state([t("SetCurSkillCdBegin", m_param="param_2"),
                   t("SetKingSkillStatus", m_shieldState=30, m_axeState=40, m_jumpState=50)]),
        *fire_states(),
        # Shield: the minions turn invincible for a while, the king himself stays open.
        state(30, "shield",
              sel(seq(t("IsShieldOk", m_param="param_3"), t("SetKingShildStatu", m_sKingStatu=1),
                      t("PlayEffect", m_effectName="shield", m_destroy=7.0), goto(31)),
                  goto(32))),
        state(31, "shield held", on_enter(wait(7.0)), t("AcAimOther"), t("IsAiTimeOver"),
              t("SetKingShildStatu", m_sKingStatu=0), goto(32)),
        # Slam: a green ring on the ground 1.5 s before the shock.
        state(32, "slam",
              on_enter(t("PlayEffect", m_effectName="shieldatkwarn", m_destroy=1.5, m_bWorld=True),
                       t("CrossFadeAnimByName", m_AnimName="Base Layer.shield_slam", m_TransitionTime=0.1),
                       t("SetShieldDown", m_delay=1.5),
                       t("PlayEffect", m_effectName="shieldatk", m_destroy=2.0, m_bWorld=True, m_delayPlay=1.5),
                       wait(2.5)),
              t("AcAimOther"), t("IsAiTimeOver"), goto(1)),
        # Axe: the warning marks where the player's head is; the axe lands there a second later.
        state(40, "axe",
              on_enter(t("SetTargetWarn"), t("SetAxeTimeBegin", m_head=1, m_skillId="3102", m_param="param_3"),
                       t("PlayEffect", m_effectName="warn", m_destroy=1.0), wait(1.0)),
              t("AcAimOther"), t("IsAiTimeOver"), t("AcThrowAxe"), goto(41)),
        state(41, "axe flying", t("SetAxeEnd"), t("AcPlayMachiIdle"), goto(1)),
        # Jump: the crack shows where he lands in front of the player; he stands there a moment.
        state(50, "jump warning",
              on_enter(t("SetCrackWarn", m_effId="shieldatkwarn", m_delay=1.2), wait(1.2)),
              t("AcAimOther"), t("IsAiTimeOver"), t("JumpToTarget", m_bToTar=True, m_high=0.35), goto(51)),
        state(51, "landing", force(t("SetFlyTimeBegin", m_param="param_3")), t("IsFlyTimeEnd"),
              t("SetRangeDamage", m_delay=0.0), t("PlayEffect", m_effectName="dust", m_destroy=2.0),
              goto(52)),
        state(52, "in front", on_enter(wait(2.5)), t("AcAimOther"), t("IsAiTimeOver"),
              t("JumpToTarget", m_bToTar=False, m_high=0.35), goto(53)),
        state(53, "jump back", force(t("SetFlyTimeBegin", m_param="param_3")), t("IsFlyTimeEnd"), goto(1)),
    ]
    return tree("Shield king: charges to his cover with a pound, then fires his rifle between skills: a shield "
                "that makes his men invincible while he stays open, a slam warned by a ring, an axe thrown at "
                "where the player's head was, and a jump that lands in front of the player. In level 1 he "
                "escapes below a tenth of his hit points.", variables, states)


# ------------------------------------------------------------------ the cowboy

def cowboy_tree():
    variables = dict(SOLDIER_VARS)
    variables.update(SKILL_VARS)
    walk = t("AcPlayMachiWalk")
    states = [
        state(0, "entrance", t("ResetCowBoyData"), t("SetBossInit", m_delay=2.5), t("SetSkillId", m_skillNum=3),
              t("SetAllSkillCdBegin", m_param="param_1"), t("SetAiAllTarget"), walk, goto(22)),
        state(22, "arrival", on_enter(wait(8.0)), arrived(), t("AcPlayMachiIdle"), t("SendFovToCam", m_fovTo=True),
              goto(23)),
        state(23, "close-up", on_enter(wait(1.5)), t("AcAimOther"), t("IsAiTimeOver"),
              t("SendFovToCam", m_fovTo=False), t("SetFightUi", m_bVisible=True), goto(1)),
        state(2, "walking", on_enter(wait(8.0)), arrived(), t("AcPlayMachiIdle"), goto(1)),
        aim_state([t("SetCurSkillCdBegin", m_param="param_2"),
                   t("SetCowBoySkillStatus", m_shootState=11, m_burnState=60, m_rpgState=70)]),
        *fire_states(walk),
        # Fire bomb: the bottle lights up in his hand for a second before he throws it.
        state(60, "fire bomb",
              on_enter(t("AcCreateFireBomb", m_itemParam="param_5", m_param="param_4"),
                       t("HangPointEffect", m_hangName="Bone001", m_effectId="cowboyranshaoping", m_delayTime=0.0),
                       t("SetAiRpgTarget"), wait(1.2)),
              t("AcAimOther"), t("IsAiTimeOver"), t("AcFireFireBomb"), goto(61)),
        state(61, "after the throw", on_enter(wait(1.5)), t("AcAimOther"), t("IsAiTimeOver"), goto(1)),
        # Rocket: the launcher over his shoulder, the warning, the aim, the shot.
        state(70, "rocket",
              on_enter(t("AcCreateRpg", m_param="param_5", m_hangName="rocketfirepoint"), t("AcPlayRpgAim"),
                       t("AcAlert"), t("SetAiRpgTarget"), wait(1.6)),
              t("AcAimRpgTarget"), t("IsAiTimeOver"), t("FireRPG"), goto(71)),
        state(71, "after the rocket", on_enter(wait(1.2)), t("IsAiTimeOver"), t("DestoryRPG"), goto(1)),
    ]
    return tree("Cowboy: walks to his cover and fires bursts between skills: a fire bomb that lights up in his "
                "hand before he throws it and leaves the ground burning, and a rocket he aims with a warning.",
                variables, states)


# ------------------------------------------------------------------ the gunner

def gunner_tree():
    variables = dict(SOLDIER_VARS)
    variables.update(SKILL_VARS)
    variables.update({"m_preTarget": "point", "m_actionRandom": "float", "m_changeRandom": "float",
                      "m_lastOtherTime": "float", "m_ActRandParam": "float", "m_RandomAction": "float",
                      "m_RandomMin": "float", "m_RandomMax": "float", "m_AimTime": "float",
                      "m_TimeCountParam": "float", "m_ActType": "int", "m_ActTimes": "int", "m_EnterState": "int",
                      "m_AttackMove": "bool", "m_BossTra": "object", "m_CameraTra": "object",
                      "m_ActionID": {"type": "int", "default": 3}, "m_Clipname": "text"})
    walk = t("AcPlayMachiWalk")
    states = [
        state(0, "entrance", t("ResetBossShooterData"), t("SetBossInit", m_delay=2.5), t("CamAcConfig"),
              t("SetSkillId", m_skillNum=2), t("SetAllSkillCdBegin", m_param="param_1"), t("SetAiAllTarget"), walk,
              goto(22)),
        # At his cover the scripted shot shows him before the fight.
        state(22, "arrival", on_enter(wait(8.0)), arrived(), t("AcPlayMachiIdle"), t("AcCameraAct"), goto(23)),
        state(23, "shown", on_enter(wait(2.0)), t("AcAimOther"), t("IsAiTimeOver"), t("SetFightUi", m_bVisible=True),
              goto(1)),
        state(2, "walking", on_enter(wait(8.0)), arrived(), t("AcPlayMachiIdle"), goto(1)),
        aim_state([t("SetCurSkillCdBegin", m_param="param_1"), t("SetStateBySkillID")]),
        *fire_states(walk),
        # Storm: the boss roars (the warning on him), then the band sweeps to the player.
        state(4, "storm",
              on_enter(t("PlayEffect", m_effectName="warn", m_destroy=1.0), wait(0.8)),
              t("AcAimOther"), t("IsAiTimeOver"), t("AcPlayStormSkill"), goto(41)),
        state(41, "storm sweeping", on_enter(wait(4.0)), t("AcAimOther"), t("IsAiTimeOver"), goto(1)),
        # Relocation: he runs to another cover, open to fire on the way.
        state(5, "relocation",
              sel(seq(inv(t("IsLastPoint")), t("AcMoveToNext"), walk, goto(2)), goto(1))),
    ]
    return tree("Gunner boss: a minigun between skills: a storm he roars before it sweeps to the player, and "
                "runs between covers that leave him in the open.", variables, states)


TREES = {"KingShield": king_tree, "CowBoy": cowboy_tree, "BossShooter": gunner_tree}


def write_trees(assets):
    for name, make in TREES.items():
        path = os.path.join(assets, "trees", name + ".json")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(dumps(make()) + "\n")
    return list(TREES)
