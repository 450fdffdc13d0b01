#!/bin/bash
# Every level won by the pilot for seeds 1-3 with full loadouts at card level 5 that together use
# every card; each report names the supports used. Usage: card_loadouts_win.sh GAME DATA [JOBS]
game=$1
data=$2
jobs=${3:-2}
S=S_CruiseMissle:5,S_HypersonicMissle:5,S_Jagm:5,S_MOAB:5,S_ThunderBolt:5,S_SpecialForces:5,S_Mechanic:5
L1=Buff_Drone_BiggerBoom:5,Buff_Drone_FriendlyMaxHP:5,Buff_Drone_Kevlar:5,Buff_Drone_LargeHardPoint:5,Buff_Drone_LargeHydraPod:5,Buff_Gun_AirBonus:5,Buff_Gun_TrackBonus:5,Buff_Gun_WheelBonus:5,Buff_Gun_SharpnelRounds:5,Buff_Hydra_TrackBuster:5,Buff_Hydra_WheelBuster:5,Buff_Hydra_FalloffZone:5,Buff_Hydra_SplashDamage:5,Buff_Hellfire_AirBreaker:5,Buff_Hellfire_TrackBreaker:5,Buff_Hellfire_WheelBreaker:5,Buff_Hellfire_EnhancedFallOff:5,$S
L2=Buff_Drone_LargeLinkLessMag:5,Buff_Drone_MakeASplash:5,Buff_Drone_MKIIGun:5,Buff_Drone_MKIIHardPoint:5,Buff_Drone_MKIIHellfire:5,Buff_Gun_DepletedUraniumv:5,Buff_Gun_Tracer:5,Buff_Gun_NeverMiss:5,Buff_Gun_LastResort:5,Buff_Hydra_LaserOn:5,Buff_Hydra_StrikeOut:5,Buff_Hydra_FinalResort:5,Buff_Hydra_ThirdTimeLucky:5,Buff_Hellfire_EnhancedPayload:5,Buff_Hellfire_LaserOff:5,Buff_Hellfire_NukeIrFromOrbit:5,$S
L3=Buff_Drone_MKIIHydra70:5,Buff_Drone_MKIIHydraPod:5,Buff_Drone_MKIILinkLessMag:5,Buff_Gun_MercyMission:5,Buff_Gun_StrikeOut:5,$S
levels=$("$game" --list-levels --quiet --data-dir "$data") || exit 1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for loadout in 1 2 3; do for level in $levels; do for seed in 1 2 3; do echo "$loadout $level $seed"; done; done; done |
  L1=$L1 L2=$L2 L3=$L3 xargs -P "$jobs" -n 3 sh -c '
    eval "cards=\$L$3"
    "$0" --headless --level "$4" --autoplay --seed "$5" --quiet --data-dir "$1" --equip "$cards" > "$2/$3_$4_$5"
  ' "$game" "$data" "$out" 2>/dev/null
fail=0
for loadout in 1 2 3; do for level in $levels; do for seed in 1 2 3; do
  r=$(cat "$out/${loadout}_${level}_${seed}" 2>/dev/null)
  echo "loadout $loadout level $level seed $seed: $r"
  case "$r" in *'"result":"Win"'*'"supports_used":'*) ;; *) fail=1 ;; esac
done; done; done
exit $fail
