// Placeholder until the SDL host lands.
