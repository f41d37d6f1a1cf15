#pragma once
// The floating-label templates under "Prefabs/Ui/Etc/": "DamageLabel" (a coloured text that rises
// over a world object) and "GoldLabel" (a "+amount" that rises from a UI object).
//
//   DamageLabel / GoldLabel   LabelEffect / GoldLabelEffect
//   └ _damageLabel            Label, PositionTween (its end calls EndPos)
//
// Only the movement is restarted when a label is reused, so the templates carry no other tween.

namespace assets {

void RegisterLabelTemplates();

}  // namespace assets
