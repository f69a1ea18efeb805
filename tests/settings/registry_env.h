// A temporary registry file for one test: QUORLE_REGISTRY points into a fresh
// folder for the test's length, so no test touches the user's own settings.
#pragma once
#include <cstdlib>
#include <string>

#include "support/fixtures.h"

struct RegistryEnv {
    TempDir dir;
    std::string path;
    RegistryEnv() : path(dir.file("registry.reg")) { setenv("QUORLE_REGISTRY", path.c_str(), 1); }
    ~RegistryEnv() { unsetenv("QUORLE_REGISTRY"); }
    void point_at(const std::string& other) {
        path = other;
        setenv("QUORLE_REGISTRY", path.c_str(), 1);
    }
};

#define QUORLE_KEY "HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2"
