#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// Writes "<label>:<Hook>" into a shared journal for every hook it receives; optional actions run
// inside Update, so tests can destroy or toggle things in the middle of the frame.
class Recorder : public Engine::Component {
  public:
    Recorder(std::vector<std::string>& journalRef, std::string labelValue)
        : journal(journalRef), label(std::move(labelValue)) {}

    std::function<void()> onUpdate;
    std::function<void()> onFixedUpdate;
    std::function<void()> onDestroy;
    int updates = 0;
    int fixedUpdates = 0;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        Note("FixedUpdate");
        if (onFixedUpdate) {
            onFixedUpdate();
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) {
            onDestroy();
        }
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

  private:
    void Note(const std::string& hook) { journal.push_back(label + ":" + hook); }

    std::vector<std::string>& journal;
    std::string label;
};

// A fresh headless runtime per test, with a journal for Recorders.
class CoreTest : public ::testing::Test {
  protected:
    // The journal outlives the runtime: destroying the runtime still writes OnDestroy lines.
    std::vector<std::string> journal;
    Engine::Runtime runtime;

    Engine::Scene& Scene() { return runtime.SceneManager().ActiveScene(); }
    Recorder* AddRecorder(Engine::SceneObject* object, const std::string& label) {
        return object->AddComponent<Recorder>(journal, label);
    }
    // Journal entries of one hook, in order.
    std::vector<std::string> Only(const std::string& hook) const {
        std::vector<std::string> found;
        for (const auto& entry : journal) {
            if (entry.size() > hook.size() &&
                entry.compare(entry.size() - hook.size(), hook.size(), hook) == 0 &&
                entry[entry.size() - hook.size() - 1] == ':') {
                found.push_back(entry);
            }
        }
        return found;
    }
};
