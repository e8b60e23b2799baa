"""What a user does with the program, one scenario a module (see __main__.py)."""
