// Filled by the settings and update modules.
