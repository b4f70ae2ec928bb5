/*
 * Repeats the canvas fit for a new screen size, with each spread node first put back at its
 * remembered local y, so every fit starts from the same heights.
 */
#include "platform/headless/CanvasRefit.h"

#include <vector>

#include "engine/core/Engine.h"
#include "ui/ShiPei1_61.h"
#include "ui/ShiPei_61.h"

void CanvasRefit::Run(engine::Engine& e) {
    std::vector<ShiPei1_61*> fits1;
    std::vector<ShiPei_61*> fits;
    for (auto& root : e.Roots()) {
        root->GetComponentsInChildren<ShiPei1_61>(fits1, true);
        root->GetComponentsInChildren<ShiPei_61>(fits, true);
    }
    for (ShiPei1_61* f : fits1) f->Awake();
    for (ShiPei_61* f : fits) {
        for (auto& node : f->arrSiPeinode) {
            engine::Transform* t = node.Get();
            if (!t) continue;
            engine::ObjectId id = t->gameObject->Id();
            // Only a node's first y is stored: 120 stays 120 after Start moves it.
            auto [it, fresh] = startY.try_emplace({id.index, id.generation}, t->localPosition.y);
            if (!fresh) t->localPosition.y = it->second;
        }
        f->Start();
    }
}
