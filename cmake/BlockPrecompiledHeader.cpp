// Compiles the precompiled header that every block plug-in reads; it has no code of its own.
