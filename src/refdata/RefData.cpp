// Filled by the reference-data module.
