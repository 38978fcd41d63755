// Compiles the precompiled header that every test program reads; it has no code of its own.
