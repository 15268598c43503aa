// What the tree needs to know about the browser. The tree page loads this file before ftiens4.js.

// Folders are <details> elements; a browser without them shows every folder open.
var canFoldTree = "open" in document.createElement("details");
