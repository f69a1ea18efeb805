<TITLE>Quorle</TITLE>
<C>Welcome to the sample magazine.</C>
