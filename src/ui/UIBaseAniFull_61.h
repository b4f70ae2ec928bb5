#pragma once
// The full-screen page: fades in while its body settles from 80 % size with a
// bounce, fades out while growing. Template: { "type": "...", "content": "@Body" }.

#include <functional>

#include "ui/UIAnimLock.h"
#include "ui/UIBase.h"

class UIBaseAniFull_61 : public UIBase {
public:
    engine::Ref<engine::Transform> content;

    void OnEnter() override;
    virtual void OpenAni(std::function<void()> cb);
    virtual void CloseAni(std::function<void()> cb);

    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

protected:
    UIAnimLock animLock;
};
