// The target that owns the tests' shared precompiled header needs one source
// of its own; the header itself is listed in tests/CMakeLists.txt.
