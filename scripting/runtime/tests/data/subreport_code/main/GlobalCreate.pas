procedure GlobalCreate;
begin
  Greeting := 'From the cellar';
end;
