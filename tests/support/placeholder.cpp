// placeholder until the support sources land
