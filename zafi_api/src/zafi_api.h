// backend clients
