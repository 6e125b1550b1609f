"""The pictures in doc/: the chain and its mode shapes, drawn from the tool's
own run on the README's example."""
